#include <limits>
#include <memory>
#include <string>

#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "tests/flow/managers/ManagerFixture.h"

namespace ManagerTests {
namespace {

using Data::Enums::CurrencyType;

template <class E, class... Args>
void Queue(Args&&... args) {
    Helpers::EventManager::QueueEvent(std::make_unique<E>(std::forward<Args>(args)...));
}

// A booted game with its first level placed and waiting for the run to start
class GameManagerEventsTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        gm = Boot();
        RunUntilBooted(gm);
        ASSERT_NE(Level(), nullptr);
    }

    // Until the level loader has placed a level again; the bus delivers the events queued
    // before in the first of these frames
    void RunUntilPlaced() {
        RunFrames(1);
        for (int i = 0; i < 20 && !GameManager::IsLevelLoaded(); ++i) RunFrames(1);
        ASSERT_TRUE(GameManager::IsLevelLoaded());
    }

    GameManager* gm = nullptr;
};

TEST_F(GameManagerEventsTest, AWinCountsTheLevelAndItsKeysInTheFileBeforeAnyResultScreen) {
    Level()->keys = 2;
    Queue<BaseEvents::LevelCompletedEvent>(0);
    RunFrames(1);

    EXPECT_EQ(analytics->completed, std::vector<int>{0});
    Assets::Scripts::Game::SaveData onDisk = ReadSave();
    EXPECT_EQ(onDisk.m_levelCount, 1);
    EXPECT_EQ(onDisk.m_keys, 2);
    EXPECT_EQ(gm->CurrentLevelIndex(), 1);
    RunFrames(1);
    ASSERT_EQ(keys->shown.size(), 1u);
    EXPECT_EQ(keys->shown[0].newAmount, 2);
    EXPECT_EQ(keys->shown[0].delay, 0.0f);
}

// At the largest count a win leaves it there, and a count below zero (a hand-edited file) plays
// the first level: no index below zero reaches the events
TEST_F(GameManagerEventsTest, TheLevelCountStopsAtItsLargestAndNeverGivesANegativeIndex) {
    GameManager::GetSaveDataManager()->Data().m_levelCount = std::numeric_limits<int32_t>::max();
    Queue<BaseEvents::LevelCompletedEvent>(gm->CurrentLevelIndex());
    RunFrames(1);
    EXPECT_EQ(ReadSave().m_levelCount, std::numeric_limits<int32_t>::max());
    EXPECT_GE(gm->CurrentLevelIndex(), 0);
    GameManager::GetSaveDataManager()->Data().m_levelCount = -5;
    EXPECT_EQ(gm->CurrentLevelIndex(), 0);
}

TEST_F(GameManagerEventsTest, LeavingTheWinScreenLoadsTheNextLevelThenAsksForTheReviewPrompt) {
    Queue<BaseEvents::LevelCompletedEvent>(0);
    Queue<BaseEvents::WinScreenContinueEvent>();
    RunFrames(1);
    EXPECT_EQ(ads->reviewPromptAsks, 1);
    RunUntilPlaced();
    EXPECT_EQ(PlacedLevelName(), "Level2");
}

TEST_F(GameManagerEventsTest, ARetryTakesBackTheAttemptsCoinsAndReloadsTheSameLevel) {
    gm->GetSaveDataManager()->Data().m_coins = 40;
    Engine::Handle<Engine::GameObject> failed = loader->CurrentLevel();
    Level()->coins = 15;
    Queue<BaseEvents::LoseScreenRetryEvent>();
    RunFrames(1);

    EXPECT_EQ(gm->GetSaveDataManager()->GetCoins(), 25);
    RunUntilPlaced();
    EXPECT_FALSE(failed) << "the failed attempt's level is gone";
    EXPECT_EQ(PlacedLevelName(), "Level1");
    ASSERT_EQ(coins->shown.size(), 1u);
    EXPECT_EQ(coins->shown[0].newAmount, 25);
    EXPECT_EQ(coins->shown[0].amountAdded, -15);
}

TEST_F(GameManagerEventsTest, ARetryWithoutCoinsInTheAttemptChangesNoBalance) {
    Queue<BaseEvents::LoseScreenRetryEvent>();
    RunUntilPlaced();
    RunFrames(2);
    EXPECT_TRUE(coins->shown.empty());
}

TEST_F(GameManagerEventsTest, CurrencyChangesGoToTheDisplayOfTheirCurrencyOnly) {
    struct Case {
        CurrencyType type;
        size_t coinEvents, keyEvents;
    } cases[] = {
        {CurrencyType::Coin, 1, 0},
        {CurrencyType::Key, 0, 1},
        {static_cast<CurrencyType>(7), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        coins->shown.clear();
        keys->shown.clear();
        Queue<BaseEvents::AddCurrencyEvent>(c.type, Data::CurrencyDisplayEventData{30, 5, 0.25f});
        RunFrames(1);
        EXPECT_EQ(coins->shown.size(), c.coinEvents);
        EXPECT_EQ(keys->shown.size(), c.keyEvents);
        for (const auto* display : {coins, keys})
            for (const auto& shown : display->shown) {
                EXPECT_EQ(shown.newAmount, 30);
                EXPECT_EQ(shown.amountAdded, 5);
                EXPECT_EQ(shown.delay, 0.25f);
                EXPECT_FALSE(shown.hasStart);
            }
    }
}

TEST_F(GameManagerEventsTest, EveryPlacedLevelGetsAFreshPlayerOnItsPathWithThatLevelsConfiguration) {
    ASSERT_TRUE(GameManager::HasPlayer());
    auto* first = dynamic_cast<FakePlayer*>(gm->Player());
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->initCalls.size(), 1u);
    EXPECT_EQ(first->initCalls[0].path, FakeLevelManager::PathToken());
    EXPECT_EQ(first->initCalls[0].config,
              Engine::Assets::LoadConfig(Engine::AssetRef<Data::Configs::PlayerConfig>{"config/PlayerDefault"}));
    Engine::Handle<Engine::GameObject> firstObject = first->GetGameObject();

    Queue<BaseEvents::LevelCompletedEvent>(0);
    Queue<BaseEvents::WinScreenContinueEvent>();
    RunUntilPlaced();
    RunFrames(1);

    EXPECT_FALSE(firstObject) << "the previous player went with its level";
    auto* second = dynamic_cast<FakePlayer*>(gm->Player());
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->initCalls.size(), 1u);
    EXPECT_EQ(second->initCalls[0].config,
              Engine::Assets::LoadConfig(Engine::AssetRef<Data::Configs::PlayerConfig>{"config/PlayerSecondLevel"}));
}

TEST_F(GameManagerEventsTest, AnUnlockedSkinVibratesAndAdvancesTheTryRotationOnlyForTheTriedSkin) {
    // Katana (1) is equipped and owned; the try list is Katana, Cleaver, Saber
    skinSystem->trySkinIndexToAllSkins = 2;
    Queue<BaseEvents::SkinUnlockedEvent>(3, "shop");
    RunFrames(1);
    EXPECT_EQ(gm->GetSaveDataManager()->TrySkinIndex(), 0);

    Queue<BaseEvents::SkinUnlockedEvent>(2, "chest_room");
    RunFrames(1);
    EXPECT_EQ(gm->GetSaveDataManager()->TrySkinIndex(), 1);
    EXPECT_EQ(vibrations, (std::vector<Data::Enums::VibrationType>{Data::Enums::VibrationType::Heavy,
                                                                   Data::Enums::VibrationType::Heavy}));
}

// The analytics' "is an ad available" is the ad manager's own answer, per ad
TEST_F(GameManagerEventsTest, TheAnalyticsAskTheAdManagerWhetherAnAdIsLoaded) {
    ads->readyAdId = 1;
    EXPECT_TRUE(gm->AnalyticsIsAdReady(1));
    EXPECT_FALSE(gm->AnalyticsIsAdReady(0));
}

TEST_F(GameManagerEventsTest, ARunMayStartOnlyFromTheLobbyWithNothingInTheWay) {
    struct Case {
        const char* name;
        LevelState state;
        int popups;
        bool weaponSelection;
        bool privacyDone;
        bool canStart;
    } cases[] = {
        {"lobby", LevelState::WaitingToStart, 0, false, true, true},
        {"pop-up open", LevelState::WaitingToStart, 1, false, true, false},
        {"weapon selection", LevelState::WaitingToStart, 0, true, true, false},
        {"consent pending", LevelState::WaitingToStart, 0, false, false, false},
        {"run under way", LevelState::UserInput, 0, false, true, false},
        {"won", LevelState::Win, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level()->state = c.state;
        windows->popups = c.popups;
        windows->inWeaponSelection = c.weaponSelection;
        windows->privacyPolicyDone = c.privacyDone;
        EXPECT_EQ(gm->CanStartGame(), c.canStart);
    }
}

// Queues a coin change from its per-frame step, which the drain after it delivers at once
class QueueingComboManager : public Game::Managers::IHitComboManager {
public:
    void TryUpdate() override {
        ++updates;
        Queue<BaseEvents::AddCurrencyEvent>(CurrencyType::Coin, Data::CurrencyDisplayEventData{1, 1, 0.0f});
    }
    int updates = 0;
};

TEST_F(ManagerTest, TheComboStepRunsBeforeTheBusIsDrainedInTheSameFrame) {
    QueueingComboManager* combo = nullptr;
    setup.createHitComboManager = [&combo] {
        auto made = std::make_unique<QueueingComboManager>();
        combo = made.get();
        return made;
    };
    Boot();
    ASSERT_NE(combo, nullptr);
    RunFrames(3);
    EXPECT_EQ(combo->updates, 3);
    EXPECT_EQ(coins->shown.size(), 3u);
}

TEST_F(ManagerTest, WithoutAnyLaterSubsystemTheGameStillBootsAndLoadsItsLevel) {
    withPlayerFactory = false;
    GameManager* gm = Boot(false);
    RunUntilBooted(gm);
    EXPECT_EQ(PlacedLevelName(), "Level1");
    EXPECT_FALSE(GameManager::HasPlayer());
    EXPECT_TRUE(gm->CanStartGame());

    Queue<BaseEvents::LevelCompletedEvent>(0);
    Queue<BaseEvents::AddCurrencyEvent>(CurrencyType::Coin, Data::CurrencyDisplayEventData{5, 5, 0.0f});
    RunFrames(1);
    EXPECT_EQ(ReadSave().m_levelCount, 1);
    EXPECT_EQ(GameManager::GetCoinsText(), "0");
}

}  // namespace
}  // namespace ManagerTests
