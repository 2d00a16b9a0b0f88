#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "flow/IPlayer.h"
#include "flow/levels/ILevelActors.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "tests/support/GameReset.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Game::Levels::LevelManager;
using Game::Levels::LevelState;

class FakePlayer : public Game::Players::IPlayer, public Game::Levels::ILevelPlayer {
public:
    void Init(Engine::Spline*, std::shared_ptr<const Data::Configs::PlayerConfig>) override {}
    bool HasReachedEnd() const override { return reachedEnd; }
    float PathSpeed() const override { return 1.0f; }
    void StartPathMovement() override { ++started; }
    bool IsInNoSlowMotionZone() const override { return false; }

    bool reachedEnd = false;
    int started = 0;
};

class FakeEnemy : public Engine::Behaviour, public Game::Levels::ILevelEnemy {
public:
    bool IsBoss() const override { return boss; }
    bool boss = false;
};

class FakeCameraTarget : public Engine::Behaviour, public Game::Levels::ILevelCameraTarget {
public:
    glm::vec3 TargetPosition() const override { return GetGameObject()->GetTransform()->Position(); }
    float MaxRange() const override { return maxRange; }
    bool IsTargetEnabled() const override { return Enabled(); }
    float maxRange = 0.0f;
};

class FakeProjectile : public Engine::Component, public Game::Levels::ILevelProjectile {};

// A level template asking for its own look
class LookLevel : public LevelManager {
public:
    LookLevel() {
        m_overrideRenderSettings = true;
        m_enableFog = true;
        m_directionalLightIntensity = 0.4f;
    }
};

struct Announced {
    uint32_t id;
    int levelIndex;
    double at;  // real seconds since the frame loop started
};

// Writes down every result event with the real time of the drain that delivered it
class ResultRecorder : public Helpers::IEventListener {
public:
    ResultRecorder() {
        Helpers::EventManager::AddListener(this, BaseEvents::LevelCompletedEvent::ID);
        Helpers::EventManager::AddListener(this, BaseEvents::LevelFailedEvent::ID);
    }
    void OnEvent(const BaseEvents::BaseEvent& e) override {
        int index = e.id == BaseEvents::LevelCompletedEvent::ID ? e.As<BaseEvents::LevelCompletedEvent>().levelIndex
                                                                : e.As<BaseEvents::LevelFailedEvent>().levelIndex;
        events.push_back({e.id, index, Engine::Time::RealtimeSinceStartupAsDouble()});
    }
    std::vector<Announced> events;
};

// A level placed in a clean world with a player (unless a case takes it away), a save record
// and delays of 1 s for a normal win, 3 s for a boss win and 2 s for a loss
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        skins.Init();
        config.m_coinsOnWin = 25;
        dataFolder = TestSupport::FreshScratchFolder("slashway-levelmanager-");
        Engine::Application::SetPersistentDataPath(dataFolder.string());
        save = std::make_unique<Game::Managers::SaveDataManager>(config, skins);
        save->Create();
        auto delays = std::make_shared<Data::Configs::CommonLevelConfig>();
        delays->winDelayInDefaultLevels = 1.0f;
        delays->winDelayInBossLevels = 3.0f;
        delays->loseDelayInLevels = 2.0f;
        Game::Managers::Services& services = Game::Managers::Services::Current();
        services.player = [this]() -> Game::Players::IPlayer* { return hasPlayer ? &player : nullptr; };
        services.gdprInitialized = [] { return true; };
        services.saveDataManager = [this] { return save.get(); };
        services.gameConfig = [this] { return &config; };
        services.commonLevelConfig = [delays] { return delays; };
        services.currentLevelIndex = [] { return 4; };
        Helpers::EventManager::AddListener(&currencySink, BaseEvents::AddCurrencyEvent::ID);
        recorder = std::make_unique<ResultRecorder>();
        loop = std::make_unique<Engine::FrameLoop>();
    }

    void TearDown() override {
        loop.reset();
        TestSupport::ResetGameState();
        std::filesystem::remove_all(dataFolder);
    }

    LevelManager* Place(const std::string& name = "Level1", bool withBoss = false) {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        LevelManager* level = root->AddComponent<LevelManager>();
        if (withBoss) {
            bossObject = Engine::GameObject::Create("Boss", root->GetTransform());
            bossObject->AddComponent<FakeEnemy>()->boss = true;
        }
        Engine::GameObject::Create("Minion", root->GetTransform())->AddComponent<FakeEnemy>();
        return level;
    }

    // Frames of 1/60 s of real time, the bus drained after each like the game manager does
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop->RunFrame();
            Helpers::EventManager::Process(1.0f);
        }
    }

    struct Sink : Helpers::IEventListener {
        void OnEvent(const BaseEvents::BaseEvent&) override {}
    } currencySink;

    std::filesystem::path dataFolder;
    Data::Configs::GameConfig config;
    Data::Configs::SkinsDataConfig skins;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    FakePlayer player;
    bool hasPlayer = true;
    Engine::GameObject* bossObject = nullptr;
    std::unique_ptr<ResultRecorder> recorder;
    std::unique_ptr<Engine::FrameLoop> loop;
};

TEST_F(LevelManagerTest, APlacedLevelBecomesTheInstanceAndWaitsToStart) {
    LevelManager* first = Place();
    EXPECT_EQ(LevelManager::Instance(), first);
    EXPECT_EQ(first->State(), LevelState::Invalid);
    Frames(1);
    EXPECT_EQ(first->State(), LevelState::WaitingToStart);
    EXPECT_EQ(first->CollectedCoins(), 25);

    LevelManager* second = Place("Level2");
    EXPECT_EQ(LevelManager::Instance(), second);
    Engine::Object::Destroy(second->GetGameObject());
    Frames(1);
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

TEST_F(LevelManagerTest, StartingTheRunRaisesGameplayStartOnceAndStartsThePlayer) {
    LevelManager* level = Place();
    int raised = 0;
    int id = LevelManager::SubscribeGameplayStart([&] { ++raised; });
    level->StartGameplay();  // before the first frame the level is not waiting yet
    EXPECT_EQ(level->State(), LevelState::Invalid);
    Frames(1);
    level->StartGameplay();
    level->StartGameplay();
    EXPECT_EQ(level->State(), LevelState::UserInput);
    EXPECT_TRUE(level->IsGameplay());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(player.started, 1);
    LevelManager::UnsubscribeGameplayStart(id);
}

// Each row: what happens from a running level, and the state that follows
struct TransitionCase {
    const char* name;
    void (*act)(LevelManager&);
    LevelState expected;
};

class LevelTransitionTest : public LevelManagerTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(LevelTransitionTest, FromARun) {
    LevelManager* level = Place();
    Frames(1);
    level->StartGameplay();
    GetParam().act(*level);
    EXPECT_EQ(level->State(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTransitionTest,
                         ::testing::Values(TransitionCase{"Lose", [](LevelManager& l) { l.Lose(); }, LevelState::Lost},
                                           TransitionCase{"Skip", [](LevelManager& l) { l.SkipLevel(); },
                                                          LevelState::Win},
                                           TransitionCase{"LoseThenSkip",
                                                          [](LevelManager& l) {
                                                              l.Lose();
                                                              l.SkipLevel();
                                                          },
                                                          LevelState::Win},
                                           TransitionCase{"WinThenLose",
                                                          [](LevelManager& l) {
                                                              l.ForceCompleteLevelWin();
                                                              l.Lose();
                                                          },
                                                          LevelState::Win},
                                           TransitionCase{"WinThenStart",
                                                          [](LevelManager& l) {
                                                              l.ForceCompleteLevelWin();
                                                              l.StartGameplay();
                                                          },
                                                          LevelState::Win},
                                           TransitionCase{"LostThenStart",
                                                          [](LevelManager& l) {
                                                              l.Lose();
                                                              l.StartGameplay();
                                                          },
                                                          LevelState::Lost}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, ASkipBeforeTheFirstFrameIsAppliedOnceTheLevelWaits) {
    LevelManager* level = Place();
    level->SkipLevel();
    EXPECT_EQ(level->State(), LevelState::Invalid);
    Frames(1);  // the first frame makes it wait, the next update applies the skip
    Frames(1);
    EXPECT_EQ(level->State(), LevelState::Win);
}

TEST_F(LevelManagerTest, TheEndOfThePathWinsAndTheResultFollowsOnceAfterTheDelay) {
    LevelManager* level = Place();
    Frames(1);
    level->StartGameplay();
    Frames(10);
    EXPECT_EQ(level->State(), LevelState::UserInput);
    player.reachedEnd = true;
    Frames(1);
    ASSERT_EQ(level->State(), LevelState::Win);
    double wonAt = Engine::Time::RealtimeSinceStartupAsDouble();
    Frames(300);
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].id, BaseEvents::LevelCompletedEvent::ID);
    EXPECT_EQ(recorder->events[0].levelIndex, 4);
    EXPECT_NEAR(recorder->events[0].at - wonAt, 1.0, 0.05);
}

// The delays run on real time: slow motion must not stretch the wait for the result screens
struct DelayCase {
    const char* name;
    bool boss;
    bool lose;
    uint32_t eventId;
    double delay;
};

class LevelDelayTest : public LevelManagerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(LevelDelayTest, InSlowMotionTheResultComesAfterTheConfiguredRealTime) {
    LevelManager* level = Place("Level9_Boss", GetParam().boss);
    Frames(1);
    level->StartGameplay();
    Engine::Time::SetTimeScale(0.1f);
    if (GetParam().lose) level->Lose();
    else bossObject->SetActive(false);  // the boss is gone
    Frames(1);
    double endedAt = Engine::Time::RealtimeSinceStartupAsDouble();
    EXPECT_EQ(level->State(), GetParam().lose ? LevelState::Lost : LevelState::Win);
    Frames(int(GetParam().delay * 60) - 6);
    EXPECT_TRUE(recorder->events.empty());
    Frames(600);
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].id, GetParam().eventId);
    EXPECT_NEAR(recorder->events[0].at - endedAt, GetParam().delay, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDelayTest,
                         ::testing::Values(DelayCase{"BossGone", true, false, BaseEvents::LevelCompletedEvent::ID, 3.0},
                                           DelayCase{"Lost", false, true, BaseEvents::LevelFailedEvent::ID, 2.0},
                                           DelayCase{"LostInBossLevel", true, true, BaseEvents::LevelFailedEvent::ID,
                                                     2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, ALostLevelSkippedRestartsTheTimerWithTheWinDelay) {
    LevelManager* level = Place();
    Frames(1);
    level->StartGameplay();
    level->Lose();
    Frames(60);  // half the lose delay
    level->SkipLevel();
    double skippedAt = Engine::Time::RealtimeSinceStartupAsDouble();
    Frames(600);
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].id, BaseEvents::LevelCompletedEvent::ID);
    EXPECT_NEAR(recorder->events[0].at - skippedAt, 1.0, 0.05);
}

TEST_F(LevelManagerTest, ABossLevelIsWonAtTheEndOfThePathWithTheBossAlive) {
    LevelManager* level = Place("Level9_Boss", true);
    Frames(1);
    EXPECT_TRUE(level->HasBoss());
    level->StartGameplay();
    Frames(5);
    EXPECT_EQ(level->State(), LevelState::UserInput);  // a minion alone does not count
    player.reachedEnd = true;
    Frames(1);
    EXPECT_EQ(level->State(), LevelState::Win);
}

TEST_F(LevelManagerTest, ALevelWithoutABossIsNotWonByHavingNone) {
    LevelManager* level = Place();
    Frames(1);
    level->StartGameplay();
    Frames(5);
    EXPECT_FALSE(level->HasBoss());
    EXPECT_EQ(level->State(), LevelState::UserInput);
}

TEST_F(LevelManagerTest, WithoutAPlayerNothingAdvancesAndNothingIsAnnounced) {
    LevelManager* level = Place();
    Frames(1);
    level->StartGameplay();
    level->Lose();
    hasPlayer = false;
    Frames(600);
    EXPECT_TRUE(recorder->events.empty());
    hasPlayer = true;
    Frames(130);
    EXPECT_EQ(recorder->events.size(), 1u);  // the timer resumed where it stopped
}

TEST_F(LevelManagerTest, IsBonusLevelFollowsThePlacedLevelsName) {
    for (const auto& [name, bonus] : std::vector<std::pair<std::string, bool>>{
             {"Level7_Bonus", true}, {"Level3_Key_Bonus", true}, {"Level12_Key_Boss", false}, {"Level1", false}})
        EXPECT_EQ(Place(name)->IsBonusLevel(), bonus) << name;
}

TEST_F(LevelManagerTest, CoinsOfTheAttemptAreCreditedAtOnceAndOnlyWhenPositive) {
    LevelManager* level = Place();
    save->Data().m_coins = 100;
    level->AddCoinsDuringLevel(5, 0.5f);
    level->AddCoinsDuringLevel(0, 0.0f);
    level->AddCoinsDuringLevel(-3, 0.0f);
    level->AddCoinsDuringLevel(2, 0.0f);
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 7);
    EXPECT_EQ(save->Data().m_coins, 107);
    // A retry is a newly placed level with its own tally
    EXPECT_EQ(Place()->CoinsAddedDuringLevel(), 0);
}

// Targets at z = 5 (range 0: unlimited) twice, z = 3 (range 2), z = -1 (behind), x = 2 (disabled)
TEST_F(LevelManagerTest, TheClosestCameraTargetIsInFrontAndWithinItsOwnRange) {
    LevelManager* level = Place();
    auto add = [&](const char* name, glm::vec3 at, float range, bool enabled = true) {
        Engine::GameObject* go = Engine::GameObject::Create(name, level->GetGameObject()->GetTransform());
        go->GetTransform()->SetPosition(at);
        auto* target = go->AddComponent<FakeCameraTarget>();
        target->maxRange = range;
        target->SetEnabled(enabled);
        return target;
    };
    auto* far = add("Far", {0, 0, 5}, 0.0f);
    auto* near = add("Near", {0, 0, 3}, 2.0f);
    add("Behind", {0, 0, -1}, 0.0f);
    add("Disabled", {2, 0, 0.5f}, 0.0f, false);
    add("FarTwin", {0, 0, 5}, 0.0f);  // as far as Far, later in child order
    const glm::vec3 forward{0, 0, 1};
    struct Row {
        glm::vec3 from;
        Game::Levels::ILevelCameraTarget* expected;
    };
    for (const Row& row : {Row{{0, 0, 0}, far},      // the near one is 3 m away, beyond its 2 m
                           Row{{0, 0, 1.5f}, near},  // 1.5 m, within range
                           Row{{0, 0, 6}, nullptr},  // everything is behind
                           Row{{0, 0, 3}, far}})     // on top of the near one: no direction
        EXPECT_EQ(level->GetClosestCameraTarget(row.from, forward), row.expected) << row.from.z;
    EXPECT_EQ(level->GetClosestCameraTarget({0, 0, 0}, {0, 0, 0}), nullptr);
}

TEST_F(LevelManagerTest, DestroyAllProjectilesRemovesOnlyProjectilesUnderTheLevel) {
    LevelManager* level = Place();
    Engine::GameObject* shot = Engine::GameObject::Create("Shot", level->GetGameObject()->GetTransform());
    shot->AddComponent<FakeProjectile>();
    Engine::GameObject* parked = Engine::GameObject::Create("Parked", level->GetGameObject()->GetTransform());
    parked->AddComponent<FakeProjectile>();
    parked->SetActive(false);
    Engine::GameObject* outside = Engine::GameObject::Create("Outside");
    outside->AddComponent<FakeProjectile>();
    level->DestroyAllProjectiles();
    Frames(1);
    EXPECT_EQ(level->GetGameObject()->GetComponentsInChildren<FakeProjectile>(true).size(), 0u);
    EXPECT_NE(outside->GetComponent<FakeProjectile>(), nullptr);
}

TEST_F(LevelManagerTest, TheFirstFrameAppliesTheLevelsLookBeforeWaiting) {
    Engine::RenderSettings::Reset();
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->SetTag("DirectionalLight");
    Engine::Light* light = sun->AddComponent<Engine::Light>();
    Engine::GameObject::Create("Level4")->AddComponent<LookLevel>();
    Frames(1);
    EXPECT_TRUE(Engine::RenderSettings::Current().fog);
    EXPECT_FLOAT_EQ(light->Intensity(), 0.4f);
    EXPECT_EQ(LevelManager::Instance()->State(), LevelState::WaitingToStart);
    Engine::RenderSettings::Reset();
}

TEST_F(LevelManagerTest, SerializeFieldsFindsThePathAmongTheChildren) {
    LevelManager* level = Place();
    EXPECT_EQ(level->Spline(), nullptr);
    Engine::GameObject* path = Engine::GameObject::Create("Path", level->GetGameObject()->GetTransform());
    path->SetActive(false);
    auto* spline = path->AddComponent<Engine::Spline>();
    level->SerializeFields();
    EXPECT_EQ(level->Spline(), spline);
}

}  // namespace
