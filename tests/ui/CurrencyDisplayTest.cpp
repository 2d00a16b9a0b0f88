#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/save/ISettings.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "flow/managers/Services.h"
#include "tests/ui/UIFixture.h"
#include "ui/components/CurrencyDisplayManager.h"
#include "ui/components/UIFlyerSpawner.h"
#include "ui/components/UIMoveToTarget.h"
#include "ui/components/UINumberTextAnimator.h"

namespace {

using Helpers::CurrencyDisplayManager;
using UI::Components::UIFlyerSpawner;
using UI::Components::UIFlyerSpawnerData;
using UI::Components::UIMoveToTarget;
using UITest::Json;

// A counter with its flyer spawner over the window manager's canvas, a target where the
// counter would stand, and the ticks it plays
class CurrencyDisplayTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        manager->Init(6, 3, 9, nullptr);
        // A straight one-second flight onto the target
        WriteTemplate("ui/test/Flyer",
                      {{"name", "Flyer"},
                       {"components",
                        {UITest::Rect({0.5, 0.5}, {0.5, 0.5}, {60, 60}),
                         {{"type", "Image"}, {"fields", {{"raycastTarget", false}}}},
                         {{"type", "UIMoveToTarget"},
                          {"fields",
                           {{"m_duration", 1.0},
                            {"m_curveInterpolate", Json::array({Json::array({0, 0, 1, 1}), Json::array({1, 1, 1, 1})})},
                            {"m_curveImageScale", Json::array({Json::array({0, 1})})}}}}}}});
        Engine::GameObject* counter = Engine::GameObject::Create("Counter", safeArea->GetTransform());
        auto* rect = counter->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({1, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetAnchoredPosition({-100, -100});
        target = counter->GetTransform();

        Engine::GameObject* go = Engine::GameObject::Create("CoinDisplayManager");
        spawner = go->AddComponent<UIFlyerSpawner>();
        display = go->AddComponent<CurrencyDisplayManager>();
        display->m_flyerSpawner = spawner;
        display->m_flyerSpawnerData = Data();

        Game::Managers::Services::Current().playSound = [this](std::string_view id) {
            if (id == "currency_added_tick") ticks.push_back(Engine::Time::UnscaledTime());
        };
        Game::Managers::Services::Current().vibrate = [this](Data::Enums::VibrationType) { ++vibrations; };
    }

    void TearDown() override {
        Game::Managers::Services::ResetForTests();
        UIFixture::TearDown();
    }

    UIFlyerSpawnerData Data() const {
        UIFlyerSpawnerData data;
        data.flyerPrefab = {"ui/test/Flyer"};
        data.uiLayer = 1;
        data.endTransform = target;
        data.spawnCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        data.duration = 0.5f;
        data.numSpawnBursts = 10;
        return data;
    }

    // Flyers in the scene, not only those the spawner knows
    static int FlyersAlive() {
        int count = 0;
        Engine::World::ForEachGameObject([&count](Engine::GameObject& go) {
            if (go.GetComponent<UIMoveToTarget>() && !go.GetComponent<UIMoveToTarget>()->Removed) ++count;
        });
        return count;
    }

    // Runs frames until `done` or `limit` seconds have passed; the time it took
    template <class Done>
    double RunUntil(Done done, double limit) {
        double start = Engine::Time::UnscaledTime();
        while (!done() && Engine::Time::UnscaledTime() - start < limit) Frames();
        return Engine::Time::UnscaledTime() - start;
    }

    Engine::Transform* target = nullptr;
    UIFlyerSpawner* spawner = nullptr;
    CurrencyDisplayManager* display = nullptr;
    std::vector<double> ticks;
    int vibrations = 0;
};

class AllOn : public Game::Managers::ISettings {
public:
    bool IsSfxOn() const override { return true; }
    bool IsMusicOn() const override { return true; }
    bool IsVibrationOn() const override { return true; }
};
AllOn s_settings;

// Spending 100 coins: nothing moves before the delay, then the counter counts down at once,
// with no flyer and no tick; an amount of 0 changes nothing at all
TEST_F(CurrencyDisplayTest, SpendingCountsDownAfterItsDelayWithoutFlyersOrTicks) {
    display->Create(500, s_settings);
    display->AddCurrencyEvent(500, 0, 0.0f, std::nullopt);
    display->AddCurrencyEvent(400, -100, 0.25f, std::nullopt);
    EXPECT_EQ(display->PendingGains(), 0u);
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(display->ShownValue(), 500);
    double took = RunUntil([&] { return display->ShownValue() == 400; }, 3.0);
    EXPECT_NEAR(took, 1.0 + 0.05, 0.1) << "the delay's remainder and one count";
    EXPECT_EQ(display->TargetValue(), 400);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(vibrations, 0);
    EXPECT_FALSE(spawner->Busy());
    EXPECT_EQ(FlyersAlive(), 0);
}

// Ten coins with a delay of 0.5 s and a flight of 1 s: the flyers leave after 0.5 s, the count
// starts 1.5 s after the gain and ticks every 0.05 s up to the total, and every flyer lands
TEST_F(CurrencyDisplayTest, AGainSendsFlyersAndCountsUpOnceTheFirstCanHaveArrived) {
    display->Create(0, s_settings);
    display->AddCurrencyEvent(10, 10, 0.5f, glm::vec2(540, 400));
    std::optional<double> firstFlyer, countStart;
    double start = Engine::Time::UnscaledTime();
    while (display->ShownValue() < 10 && Engine::Time::UnscaledTime() - start < 4.0) {
        Frames();
        double now = Engine::Time::UnscaledTime() - start;
        if (!firstFlyer && FlyersAlive() > 0) firstFlyer = now;
        if (!countStart && display->TargetValue() == 10) countStart = now;
    }
    ASSERT_TRUE(firstFlyer && countStart);
    // The spawner takes the data on the frame after it is handed over and bursts three frames later
    EXPECT_NEAR(*firstFlyer, 0.5 + 4.0 / 60.0, 0.04);
    EXPECT_NEAR(*countStart, 1.5, 0.02);
    EXPECT_EQ(display->ShownValue(), 10);
    ASSERT_GE(ticks.size(), 15u) << "a one-second count ticks about twenty times";
    EXPECT_NEAR(ticks.front() - start, 1.55, 0.02) << "the first tick one interval into the count";
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.05, 1.0 / 60.0 + 1e-6) << i;
    EXPECT_EQ(vibrations, int(ticks.size()));

    RunUntil([&] { return FlyersAlive() == 0; }, 3.0);
    EXPECT_EQ(FlyersAlive(), 0) << "every flyer removed itself at the counter";
    EXPECT_EQ(manager->GetUIElement("Flyer"), nullptr);
}

// Without a target no flyer can be shown: the gain waits and the counter holds, until a
// counter comes on screen
TEST_F(CurrencyDisplayTest, AGainWaitsForAFlyerTarget) {
    display->m_flyerSpawnerData.endTransform = {};
    display->Create(7, s_settings);
    display->AddCurrencyEvent(17, 10, 0.0f, std::nullopt);
    RunUntil([] { return false; }, 2.0);
    EXPECT_EQ(display->ShownValue(), 7);
    EXPECT_EQ(display->PendingGains(), 1u);
    display->SetFlyerTarget(target);
    RunUntil([&] { return display->ShownValue() == 17; }, 4.0);
    EXPECT_EQ(display->ShownValue(), 17);
    EXPECT_EQ(display->PendingGains(), 0u);
}

// A frame moves the count on by at most 1/60 s: at 20 frames per second a one-second count
// takes three seconds
TEST_F(CurrencyDisplayTest, ACountAtTwentyFramesPerSecondTakesAboutThreeSeconds) {
    // The old loop goes first: it takes its virtual clock with it
    loop.reset();
    loop = std::make_unique<Engine::FrameLoop>(Engine::FrameLoopSettings{true, 0.05, 20, {}});
    display->m_flyerSpawnEnabled = false;
    display->Create(0, s_settings);
    display->AddCurrencyEvent(100, 100, 0.0f, std::nullopt);
    Frames();
    double took = RunUntil([&] { return display->ShownValue() == 100; }, 6.0);
    EXPECT_NEAR(took, 3.0, 0.1);
}

// Ten bursts over half a second at 60 frames per second: one every three frames
TEST_F(CurrencyDisplayTest, TenBurstsInHalfASecondLeaveEveryThirdFrame) {
    spawner->Spawn(Data());
    std::vector<int> burstFrames;
    int before = 0;
    for (int frame = 0; frame < 45; ++frame) {
        Frames();
        int now = spawner->FlyerCount();
        if (now > before) burstFrames.push_back(frame);
        before = now;
    }
    EXPECT_NEAR(double(burstFrames.size()), 10.0, 1.0);
    for (size_t i = 1; i < burstFrames.size(); ++i) EXPECT_NEAR(burstFrames[i] - burstFrames[i - 1], 3, 1) << i;
}

// The animator counts linearly, a frame at most 1/60 s, snaps within its tolerance and rounds
// halves to even; a change below the smallest float starts no count
TEST(UINumberTextAnimatorTest, CountsLinearlyAndRoundsHalvesToEven) {
    Engine::Time::Reset();
    Helpers::UINumberTextAnimator animator(0.0, false, 1.0f);
    animator.SetTargetValue(6.0);
    Engine::Time::BeginFrame(0.25f);
    animator.Update();
    EXPECT_NEAR(animator.Progress(), 1.0f / 60.0f, 1e-5f) << "a long frame counts as 1/60 s";
    EXPECT_NEAR(animator.CurrentValue, 0.1, 1e-4);
    for (int i = 0; i < 70; ++i) animator.Update();
    EXPECT_TRUE(animator.IsDone());
    EXPECT_EQ(animator.Text, "6");
    animator.SetTargetValue(6.0 + 1e-50);
    EXPECT_FLOAT_EQ(animator.Progress(), 1.0f) << "no new count";

    for (auto [value, shown] : {std::pair{2.5, "2"}, {3.5, "4"}, {-0.4, "0"}, {1234567.0, "1234567"}}) {
        animator.Reset(value, true, 1.0f);
        EXPECT_EQ(animator.Text, shown) << value;
    }
    Engine::Time::Reset();
}

}  // namespace
