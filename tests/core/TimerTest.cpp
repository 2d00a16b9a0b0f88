#include "core/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/platform/Assert.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {

using Engine::Time;
using Helpers::Timer;
using Helpers::TimerState;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetClock(&m_clock);
        Time::Reset();
    }

    void TearDown() override {
        Time::SetTimeScale(1.0f);
        Time::Reset();
        Time::SetClock(nullptr);
    }

    static void Frame(float seconds) { Time::BeginFrame(seconds); }

    Engine::VirtualClock m_clock;
    Timer m_timer;
};

TEST_F(TimerTest, ZeroDurationElapsesOnFirstPositiveFrameUnlessScaledTimeStands) {
    m_timer.Start(0.0f);
    Frame(0.0f);
    m_timer.UpdateUnscaled();
    EXPECT_EQ(m_timer.State(), TimerState::Running);
    Frame(0.016f);
    m_timer.UpdateUnscaled();
    EXPECT_TRUE(m_timer.Elapsed());

    Time::SetTimeScale(0.0f);
    m_timer.Start(0.0f);
    Frame(0.016f);
    m_timer.Update();
    EXPECT_EQ(m_timer.State(), TimerState::Running);
    EXPECT_EQ(m_timer.TimeSpent(), 0.0f);
}

TEST_F(TimerTest, ElapsesOnlyOnceTimeSpentPassesTheDuration) {
    m_timer.Start(0.5f);
    Frame(0.25f);
    m_timer.UpdateUnscaled();
    m_timer.UpdateUnscaled();
    EXPECT_EQ(m_timer.TimeSpent(), 0.5f);
    EXPECT_EQ(m_timer.State(), TimerState::Running);

    m_timer.UpdateUnscaled();
    EXPECT_TRUE(m_timer.Elapsed());
    // Elapsed timers stop counting
    m_timer.UpdateUnscaled();
    EXPECT_EQ(m_timer.TimeSpent(), 0.75f);
}

TEST_F(TimerTest, UpdateFollowsTheTimeScaleAndUnscaledUpdatesDoNot) {
    Time::SetTimeScale(0.5f);
    Frame(0.2f);
    Timer scaled;
    scaled.Start(1.0f);
    scaled.Update();
    m_timer.Start(1.0f);
    m_timer.UpdateUnscaled();
    EXPECT_FLOAT_EQ(scaled.TimeSpent(), 0.1f);
    EXPECT_FLOAT_EQ(m_timer.TimeSpent(), 0.2f);
}

TEST_F(TimerTest, ClampedUpdateCutsAHitchToTheLimit) {
    m_timer.Start(10.0f);
    Frame(0.3f);
    m_timer.UpdateUnscaledClamped();
    EXPECT_EQ(m_timer.TimeSpent(), 0.01666666f);
    m_timer.UpdateUnscaledClamped(0.1f);
    EXPECT_FLOAT_EQ(m_timer.TimeSpent(), 0.11666666f);

    Frame(0.01f);
    m_timer.Start(10.0f);
    m_timer.UpdateUnscaledClamped();
    EXPECT_EQ(m_timer.TimeSpent(), 0.01f);
}

TEST_F(TimerTest, ProgressIsOneWhenDisabledOrZeroLengthAndNeverExceedsOne) {
    EXPECT_EQ(m_timer.Progress(), 1.0f);

    m_timer.Start(2.0f);
    Frame(0.25f);
    m_timer.UpdateUnscaled();
    m_timer.UpdateUnscaled();
    EXPECT_EQ(m_timer.Progress(), 0.25f);
    m_timer.Pause();
    EXPECT_EQ(m_timer.Progress(), 0.25f);
    m_timer.Stop();
    EXPECT_EQ(m_timer.Progress(), 1.0f);
    EXPECT_EQ(m_timer.TimeSpent(), 0.5f);

    m_timer.Start(0.2f);
    m_timer.UpdateUnscaled();
    m_timer.UpdateUnscaled();
    ASSERT_TRUE(m_timer.Elapsed());
    EXPECT_EQ(m_timer.Progress(), 1.0f);

    m_timer.Start(0.0f);
    EXPECT_EQ(m_timer.Progress(), 1.0f);
}

struct TransitionCase {
    const char* name;
    std::function<void(Timer&)> reach;
    std::function<void(Timer&)> operation;
    TimerState expected;
    float timeSpent;

    friend void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }
};

void Elapse(Timer& t) {
    t.Start(0.1f);
    t.UpdateUnscaled();
}

void RunPart(Timer& t) {
    t.Start(1.0f);
    t.UpdateUnscaled();
}

class TimerTransitionTest : public TimerTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TimerTransitionTest, Transition) {
    const TransitionCase& c = GetParam();
    Frame(0.25f);
    c.reach(m_timer);
    c.operation(m_timer);
    EXPECT_EQ(m_timer.State(), c.expected);
    EXPECT_EQ(m_timer.TimeSpent(), c.timeSpent);
}

const auto kNothing = [](Timer&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTransitionTest,
    ::testing::Values(
        TransitionCase{"PauseDisabledDoesNothing", kNothing, [](Timer& t) { t.Pause(); }, TimerState::Disabled, 0.0f},
        TransitionCase{"PauseRunning", RunPart, [](Timer& t) { t.Pause(); }, TimerState::Paused, 0.25f},
        TransitionCase{"PauseElapsed", Elapse, [](Timer& t) { t.Pause(); }, TimerState::Paused, 0.25f},
        TransitionCase{"PausedDoesNotCount", RunPart,
                       [](Timer& t) {
                           t.Pause();
                           t.UpdateUnscaled();
                       },
                       TimerState::Paused, 0.25f},
        TransitionCase{"UnpauseRunningDoesNothing", RunPart, [](Timer& t) { t.Unpause(); }, TimerState::Running, 0.25f},
        TransitionCase{"UnpauseDisabledDoesNothing", kNothing, [](Timer& t) { t.Unpause(); }, TimerState::Disabled,
                       0.0f},
        TransitionCase{"UnpausedAfterElapsingElapsesAgain", Elapse,
                       [](Timer& t) {
                           t.Pause();
                           t.Unpause();
                           EXPECT_EQ(t.State(), TimerState::Running);
                           t.UpdateUnscaled();
                       },
                       TimerState::Elapsed, 0.5f},
        TransitionCase{"StopKeepsTimeSpent", RunPart, [](Timer& t) { t.Stop(); }, TimerState::Disabled, 0.25f},
        TransitionCase{"StoppedDoesNotCount", RunPart,
                       [](Timer& t) {
                           t.Stop();
                           t.UpdateUnscaled();
                       },
                       TimerState::Disabled, 0.25f},
        TransitionCase{"StartRestartsAnElapsedTimer", Elapse, [](Timer& t) { t.Start(1.0f); }, TimerState::Running,
                       0.0f},
        TransitionCase{"StartRestartsAPausedTimer", RunPart,
                       [](Timer& t) {
                           t.Pause();
                           t.Start(1.0f);
                       },
                       TimerState::Running, 0.0f},
        TransitionCase{"ForceSetElapsedFromDisabled", kNothing, [](Timer& t) { t.ForceSetElapsed(); },
                       TimerState::Elapsed, 0.0f},
        TransitionCase{"ForceSetElapsedFromPaused", RunPart,
                       [](Timer& t) {
                           t.Pause();
                           t.ForceSetElapsed();
                           t.UpdateUnscaled();
                       },
                       TimerState::Elapsed, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, PreconditionsAreAsserted) {
    Engine::AssertRecorder asserts;
    m_timer.Start(-1.0f);
    EXPECT_EQ(asserts.Count(), 1);

    // No frame-time update serves a timer started in real-time mode
    m_timer.Start(1.0f, true);
    Frame(0.5f);
    m_timer.UpdateUnscaled();
    EXPECT_EQ(asserts.Count(), 2);
}

}  // namespace
