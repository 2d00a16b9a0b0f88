#include "core/timescale/TimeScaleManager.h"

#include "engine/platform/Assert.h"
#include "tests/core/timescale/TimeScaleFixture.h"

namespace TimeScaleTests {
namespace {

using Engine::AnimationCurve;
using Engine::Time;

// Records the physics step as the fixed steps see it
class StepCounter : public Engine::Behaviour {
public:
    int steps = 0;
    float lastStep = 0.0f;

protected:
    void FixedUpdate() override {
        ++steps;
        lastStep = Time::DeltaTime();
    }
};

TEST_F(TimeScaleTest, ADefaultEpisodeRisesOverOneSecondOfRealTimeHoweverSlowTheGame) {
    manager->StartDefaultSlowMotion(true, 0.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);  // the first frame is at progress 0
    EXPECT_TRUE(manager->IsSlowMotionEnabled());

    double realStart = Time::RealtimeSinceStartupAsDouble();
    double gameStart = Time::GameTime();
    for (int frame = 2; frame <= 60; ++frame) {
        RunFrames(1);
        float progress = float(frame - 1) / 60.0f;
        ASSERT_NEAR(Time::TimeScale(), 0.2f + 0.8f * progress, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(Time::FixedDeltaTime(), Time::TimeScale() * 0.02f, 1e-6f);
    }
    RunFrames(1);
    EXPECT_NEAR(Time::TimeScale(), 1.0f, 1e-5f);  // progress 1, give or take the timer's rounding
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble() - realStart, 1.0, 1e-6);
    EXPECT_LT(Time::GameTime() - gameStart, 0.65);  // the slowed game saw little more than half of it
    RunFrames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(manager->IsSlowMotionEnabled());
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeScaleTest, BelowTheThresholdAnEpisodeNeverSpeedsTimeUp) {
    config->smallerTimeScaleThreshold = 0.5f;
    manager->StartSlowMotion(AnimationCurve::Constant(0.0f, 1.0f, 1.5f), true, 1.0f);
    RunFrames(25);  // progress 0.4
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    RunFrames(15);  // progress 0.65
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.5f);
}

TEST_F(TimeScaleTest, TheEpisodeLastsTheGivenDurationOrTheConfiguredOne) {
    struct Case {
        bool shouldUseTimer;
        float timerDuration;
        int framesInSlowMotion;  // of 1/60 s, give or take one for the timer's rounding
    };
    const Case cases[] = {{true, 0.0f, 61}, {true, -1.0f, 61}, {true, 2.0f, 121}, {true, 0.5f, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timerDuration);
        manager->StartDefaultSlowMotion(c.shouldUseTimer, c.timerDuration);
        int frames = 0;
        for (RunFrames(1); Time::TimeScale() != 1.0f && frames < 500; RunFrames(1)) ++frames;
        EXPECT_NEAR(frames, c.framesInSlowMotion, 1);
        EXPECT_FALSE(manager->IsSlowMotionEnabled());
    }
}

TEST_F(TimeScaleTest, AHeldEpisodeStaysAtItsLowestKeyUntilStoppedThenPlaysOutFromTheStart) {
    manager->StartSlowMotion(AnimationCurve({{0.0f, 0.6f}, {0.5f, 0.3f}, {1.0f, 1.4f}}), false, 5.0f);
    RunFrames(200);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
    EXPECT_TRUE(manager->IsSlowMotionEnabled());

    manager->StopSlowMotion();
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.6f);
    RunFrames(60);  // the configured second, not the 5 s given without a timer
    EXPECT_NEAR(Time::TimeScale(), 1.4f, 1e-4f);
    RunFrames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeScaleTest, StoppingATimedEpisodeChangesNothing) {
    manager->StartDefaultSlowMotion(true, 0.0f);
    RunFrames(10);
    manager->StopSlowMotion();
    RunFrames(20);
    EXPECT_NEAR(Time::TimeScale(), 0.2f + 0.8f * 29.0f / 60.0f, 1e-4f);
}

TEST_F(TimeScaleTest, ANewStartRestartsTheEpisodeOnItsCurve) {
    manager->StartDefaultSlowMotion(true, 0.0f);
    RunFrames(40);
    manager->StartSlowMotion(AnimationCurve::Linear(0.0f, 0.1f, 1.0f, 1.0f), true, 0.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
}

TEST_F(TimeScaleTest, LosingFocusOrPausingFreezesTheGameAndEndsTheEpisode) {
    struct Case {
        const char* name;
        void (*freeze)(Helpers::TimeScaleManager&);
        void (*thaw)(Helpers::TimeScaleManager&);
    };
    const Case cases[] = {
        {"focus", [](Helpers::TimeScaleManager&) { Engine::Application::SetFocused(false); },
         [](Helpers::TimeScaleManager&) { Engine::Application::SetFocused(true); }},
        {"pause", [](Helpers::TimeScaleManager& m) { m.PauseGame(); },
         [](Helpers::TimeScaleManager& m) { m.UnpauseGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->StartDefaultSlowMotion(true, 0.0f);
        RunFrames(10);
        c.freeze(*manager);
        RunFrames(3);
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);  // the default length while frozen
        EXPECT_FALSE(manager->IsSlowMotionEnabled());
        c.thaw(*manager);
        RunFrames(1);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    }
}

TEST_F(TimeScaleTest, PauseAndUnpauseActAtOnceAndOnlyOnAChange) {
    manager->PauseGame();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(manager->IsGamePaused());
    manager->SetTimeScale(0.7f);
    manager->PauseGame();  // already paused: the direct value stands
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
    manager->UnpauseGame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    manager->SetTimeScale(0.7f);
    manager->UnpauseGame();  // not paused: nothing
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
}

TEST_F(TimeScaleTest, AtHalfSpeedThePhysicsStepIsHalfAsLongAndAsFrequentInRealTime) {
    auto* counter = Engine::GameObject::Create("Physics")->AddComponent<StepCounter>();
    manager->StartSlowMotion(AnimationCurve::Constant(0.0f, 1.0f, 0.5f), false, 0.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
    counter->steps = 0;
    RunFrames(60);
    EXPECT_FLOAT_EQ(counter->lastStep, 0.01f);
    EXPECT_NEAR(counter->steps, 50, 1);  // as many steps a second as at full speed
}

TEST_F(TimeScaleTest, CurvesBelowZeroOrNearlyZeroFailSoft) {
    Engine::AssertRecorder asserts;
    manager->StartSlowMotion(AnimationCurve::Constant(0.0f, 1.0f, -0.5f), true, 1.0f);
    RunFrames(2);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    manager->StartSlowMotion(AnimationCurve::Constant(0.0f, 1.0f, 0.001f), true, 1.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.001f);
    EXPECT_GE(Time::FixedDeltaTime(), 0.0001f);
    EXPECT_EQ(asserts.Count(), 0);
}

TEST_F(TimeScaleTest, ASecondManagerDestroysItself) {
    Engine::Handle<Helpers::TimeScaleManager> second = MakeManager();
    EXPECT_EQ(Helpers::TimeScaleManager::Instance(), manager);
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Helpers::TimeScaleManager::Instance(), manager);
}

TEST_F(TimeScaleTest, WithoutAConfigurationDefaultEpisodesAreSkipped) {
    Engine::World::Reset();
    config.reset();
    manager = MakeManager();
    manager->StartDefaultSlowMotion(true, 0.0f);
    RunFrames(1);
    EXPECT_FALSE(manager->IsSlowMotionEnabled());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace TimeScaleTests
