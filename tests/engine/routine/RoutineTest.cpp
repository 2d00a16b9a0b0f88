#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

using namespace Engine;

namespace {

class Owner : public Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Routines::Reset();
        World::Reset();
        Time::Reset();
        loop = std::make_unique<FrameLoop>();  // 1/60 s frames on a virtual clock
        owner = GameObject::Create("owner")->AddComponent<Owner>();
    }
    void TearDown() override {
        Routines::Reset();
        World::Reset();
        loop.reset();
        Time::SetTimeScale(1.0f);
    }
    // Frames until the predicate holds; the frame count it took
    int FramesUntil(const std::function<bool()>& done, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            loop->RunFrame();
            if (done()) return i;
        }
        return -1;
    }

    std::unique_ptr<FrameLoop> loop;
    Owner* owner = nullptr;
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("a");
    co_await NextFrame{};
    log.push_back("b");
    co_await NextFrame{};
    log.push_back("c");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOneStepPerFrame) {
    RoutineHandle handle = StartCoroutine(owner, Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(handle.IsRunning());
    loop->RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    loop->RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

Routine WaitGame(float seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}

Routine WaitReal(float seconds, bool& done) {
    co_await WaitForSecondsRealtime{seconds};
    done = true;
}

// Game-time waits stretch with the time scale; real-time waits do not
TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    struct Case {
        float timeScale;
        bool realTime;
        int expectedFrames;  // 1 s at 60 frames a second
    };
    for (Case c : {Case{1.0f, false, 60}, Case{0.5f, false, 120}, Case{0.25f, false, 240}, Case{0.5f, true, 60},
                   Case{0.0f, true, 60}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.realTime ? " real" : " game"));
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        StartCoroutine(owner, c.realTime ? WaitReal(1.0f, done) : WaitGame(1.0f, done));
        // The frame whose accumulated time first reaches 1 s, give or take rounding
        int frames = FramesUntil([&] { return done; }, 1000);
        EXPECT_NEAR(frames, c.expectedFrames, 1);
    }
}

TEST_F(RoutineTest, GameTimeWaitNeverEndsWhileTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    bool done = false;
    StartCoroutine(owner, WaitGame(0.1f, done));
    for (int i = 0; i < 300; ++i) loop->RunFrame();
    EXPECT_FALSE(done);
}

Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopsWhenTheOwnersObjectIsDeactivatedOrDestroyedButNotWhenOnlyDisabled) {
    int steps = 0;
    RoutineHandle handle = StartCoroutine(owner, Forever(steps));
    loop->RunFrame();
    owner->SetEnabled(false);
    loop->RunFrame();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(handle.IsRunning());

    owner->GetGameObject()->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    owner->GetGameObject()->SetActive(true);
    loop->RunFrame();
    EXPECT_EQ(steps, 3);

    owner->SetEnabled(true);
    int again = 0;
    RoutineHandle second = StartCoroutine(owner, Forever(again));
    Object::Destroy(owner->GetGameObject());
    EXPECT_TRUE(second.IsRunning());  // destruction waits for the end of the frame
    loop->RunFrame();
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(RoutineTest, AnInactiveOwnerCannotStartRoutines) {
    LogCapture capture;
    owner->GetGameObject()->SetActive(false);
    int steps = 0;
    RoutineHandle handle = StartCoroutine(owner, Forever(steps));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

struct Tracker {
    int* alive;
    explicit Tracker(int* a) : alive(a) { ++*alive; }
    Tracker(const Tracker&) = delete;
    ~Tracker() { --*alive; }
};

Routine Inner(std::vector<std::string>& log, int* alive) {
    Tracker t(alive);
    log.push_back("inner start");
    co_await WaitForSeconds{0.05f};
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log, int* alive) {
    Tracker t(alive);
    log.push_back("outer start");
    co_await Inner(log, alive);
    log.push_back("outer end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    int alive = 0;
    StartCoroutine(owner, Outer(log, &alive));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    FramesUntil([&] { return log.size() == 4; }, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StoppingFreesTheWholeChainOfNestedRoutines) {
    int alive = 0;
    RoutineHandle handle = StartCoroutine(owner, Outer(log, &alive));
    EXPECT_EQ(alive, 2);
    StopCoroutine(handle);
    EXPECT_EQ(alive, 0);
    for (int i = 0; i < 10; ++i) loop->RunFrame();
    EXPECT_EQ(log.size(), 2u);
}

Routine StopsItself(Owner* owner, int& steps) {
    ++steps;
    StopAllCoroutines(owner);
    co_await NextFrame{};
    ++steps;
}

TEST_F(RoutineTest, ARoutineCanStopItselfSafely) {
    int steps = 0;
    StartCoroutine(owner, StopsItself(owner, steps));
    for (int i = 0; i < 3; ++i) loop->RunFrame();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

Routine Until(const int& counter, bool& done) {
    co_await WaitUntil{[&counter] { return counter >= 3; }};
    done = true;
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    int counter = 0;
    bool done = false;
    StartCoroutine(owner, Until(counter, done));
    for (int i = 0; i < 5; ++i) {
        loop->RunFrame();
        EXPECT_EQ(done, counter >= 3) << "frame " << i;
        ++counter;
    }
}

Routine Throws(int& steps) {
    ++steps;
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    LogCapture capture;
    int a = 0, b = 0;
    StartCoroutine(owner, Throws(a));
    StartCoroutine(owner, Forever(b));
    loop->RunFrame();
    loop->RunFrame();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(Routines::RunningCount(), 1u);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, ARoutineStartedInUpdateTakesItsSecondStepNextFrame) {
    int child = 0;
    class Starter : public Behaviour {
    public:
        int* child = nullptr;
        void Update() override {
            if (Time::FrameCount() == 1) StartCoroutine(this, Forever(*child));
        }
    };
    Starter* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->child = &child;
    loop->RunFrame();
    EXPECT_EQ(child, 1);  // its first step ran in Update; the tick of the same frame leaves it waiting
    loop->RunFrame();
    EXPECT_EQ(child, 2);
}

}  // namespace
