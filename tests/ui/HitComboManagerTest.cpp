#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/config/GameConfig.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/enemies/Enemy.h"
#include "tests/ui/UIFixture.h"
#include "ui/components/UIHitFeedback.h"
#include "ui/managers/HitComboManager.h"

namespace {

using Game::Managers::HitComboManager;
using UITest::Json;

// Steps the combo manager once a frame, as the game manager does
class ComboStepper : public Engine::Behaviour {
public:
    HitComboManager* combo = nullptr;

protected:
    void Update() override {
        if (combo) combo->TryUpdate();
    }
};

Data::Serializables::ComboData Combo(int kills, float maxTime, float slowMotion, std::string prefab = {}) {
    Data::Serializables::ComboData combo;
    combo.killCount = kills;
    combo.maxTime = maxTime;
    combo.slowMotionDuration = slowMotion;
    combo.prefabToSpawn = {std::move(prefab)};
    return combo;
}

// The window manager, the time-scale manager on a slow-motion curve from 0.2 up to 1 over one
// second, and the combo manager stepped every frame
class HitComboManagerTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        manager->Init(6, 3, 9, nullptr);
        Game::Enemies::Enemy::ResetForTests();
        Game::Managers::Services::Current().gameConfig = [this] { return &config; };
        auto slowMotion = std::make_shared<Data::Configs::SlowMotionConfig>();
        slowMotion->duration = 1.0f;
        slowMotion->defaultSlowMotion = Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
        Engine::GameObject* services = Engine::GameObject::Create("Services");
        services->AddComponent<Helpers::TimeScaleManager>()->SetSlowMotionConfig(slowMotion);
        combo = std::make_unique<HitComboManager>();
        services->AddComponent<ComboStepper>()->combo = combo.get();
        // A feedback word that shows for 0.3 s and then closes itself
        WriteConfig("ui/test/WordAnim", {{"kind", "config"},
                                         {"type", "AnimatorController"},
                                         {"fields",
                                          {{"parameters", Json::array()},
                                           {"clips", {{{"name", "Show"}, {"length", 0.3}, {"curves", Json::array()}}}},
                                           {"layers",
                                            {{{"name", "Base Layer"},
                                              {"defaultState", "Pop"},
                                              {"states",
                                               {{{"name", "Pop"},
                                                 {"clip", "Show"},
                                                 {"transitions", {{{"to", "Done"}, {"exitTime", 1}, {"duration", 0}}}}},
                                                {{"name", "Done"}, {"clip", "Show"}}}}}}}}}});
        for (const char* name : {"Triple", "Penta"})
            WriteTemplate(std::string("ui/test/") + name,
                          {{"name", name},
                           {"components",
                            {UITest::StretchRect(),
                             {{"type", "Animator"},
                              {"fields", {{"controller", "ui/test/WordAnim"}, {"updateMode", "UnscaledTime"}}}},
                             {{"type", "UIHitFeedback"}}}}});
    }

    void TearDown() override {
        combo.reset();
        Game::Enemies::Enemy::ResetForTests();
        Game::Managers::Services::ResetForTests();
        UIFixture::TearDown();
    }

    void WriteConfig(const std::string& address, const Json& document) {
        std::filesystem::path file = root / (address + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << document.dump(1);
        Engine::Assets::SetRoot(root.string());
    }

    void PlaceLevel() {
        Engine::GameObject* level = Engine::GameObject::Create("Level");
        level->AddComponent<Game::Levels::LevelManager>();
        Frames();
    }

    // Kills `count` enemies `spacing` seconds apart, the frames between them run
    void Kill(int count, double spacing) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) RunFor(spacing);
            combo->OnEnemyDied(nullptr);
        }
    }

    void RunFor(double seconds) {
        double end = Engine::Time::UnscaledTime() + seconds - 1e-6;
        while (Engine::Time::UnscaledTime() < end) Frames();
    }

    Data::Configs::GameConfig config;
    std::unique_ptr<HitComboManager> combo;
};

// Three kills within 0.8 s start a 3-in-1-s combo on the next update: the time scale holds at
// the curve's start for the combo's 2 s of real time, then plays the curve out. A fourth kill
// during the combo changes nothing
TEST_F(HitComboManagerTest, ACombosSlowMotionHoldsForItsDurationThenPlaysOut) {
    config.m_combos = {Combo(3, 1.0f, 2.0f)};
    PlaceLevel();
    Kill(3, 0.4);
    EXPECT_EQ(combo->ComboKillCount(), -1) << "counted on the next update";
    Frames(2);
    EXPECT_EQ(combo->ComboKillCount(), 3);
    double start = Engine::Time::UnscaledTime();
    bool killedAgain = false;
    while (Engine::Time::UnscaledTime() - start < 1.95) {
        EXPECT_NEAR(Engine::Time::TimeScale(), 0.2f, 0.8f / 60.0f + 1e-4f) << Engine::Time::UnscaledTime() - start;
        if (!killedAgain && Engine::Time::UnscaledTime() - start > 0.1) {
            combo->OnEnemyDied(nullptr);
            killedAgain = true;
        }
        Frames();
    }
    EXPECT_EQ(combo->ComboKillCount(), 3);
    RunFor(0.6);
    EXPECT_NEAR(Engine::Time::TimeScale(), 0.2f + 0.8f * 0.55f, 0.05f) << "half way through the curve";
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(combo->ComboKillCount(), -1) << "no combo matches any more";
}

// With combos of 3 and 5 kills the fifth quick kill fires the bigger one while the smaller is
// still active; both words are shown, the second about half the configured spacing after the
// first, and each closes itself at the end of its animation
TEST_F(HitComboManagerTest, ABiggerComboFiresDuringASmallerOneAndItsWordFollowsAtHalfTheSpacing) {
    config.m_combos = {Combo(3, 1.0f, 2.0f, "ui/test/Triple"), Combo(5, 2.0f, 2.0f, "ui/test/Penta")};
    config.m_comboPrefabSpawnDelay = 0.8f;
    PlaceLevel();
    Kill(3, 0.05);
    std::optional<double> triple, penta, tripleGone;
    auto watch = [&] {
        double now = Engine::Time::UnscaledTime();
        if (!triple && manager->GetUIElement("Triple")) triple = now;
        if (!penta && manager->GetUIElement("Penta")) penta = now;
        if (triple && !tripleGone && !manager->GetUIElement("Triple")) tripleGone = now;
    };
    for (int i = 0; i < 3; ++i) Frames(), watch();
    EXPECT_EQ(combo->ComboKillCount(), 3);
    Kill(2, 0.05);
    for (int i = 0; i < 90; ++i) Frames(), watch();
    EXPECT_EQ(combo->ComboKillCount(), 5);
    ASSERT_TRUE(triple && penta);
    EXPECT_NEAR(*penta - *triple, 0.4, 1.5 / 60.0);
    ASSERT_TRUE(tripleGone);
    EXPECT_NEAR(*tripleGone - *triple, 0.3, 3.0 / 60.0) << "closed when its animator reached \"Done\"";
    EXPECT_EQ(combo->QueuedFeedback(), 0u);
}

// Without a placed level the deaths are recorded but no combo is checked; once a level is
// there, the kills still young enough count
TEST_F(HitComboManagerTest, WithoutALevelDeathsAreRecordedButNoComboIsChecked) {
    config.m_combos = {Combo(3, 1.0f, 0.5f, "ui/test/Triple")};
    Kill(3, 0.1);
    Frames(10);
    EXPECT_EQ(combo->RecordedKills(), 3u);
    EXPECT_EQ(combo->ComboKillCount(), -1);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(manager->GetUIElement("Triple"), nullptr);
    PlaceLevel();
    Frames();
    EXPECT_EQ(combo->ComboKillCount(), 3);
}

}  // namespace
