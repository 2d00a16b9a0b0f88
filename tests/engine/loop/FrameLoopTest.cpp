#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

using namespace Engine;

namespace {

std::vector<std::string>* g_log = nullptr;

class Recorder : public Behaviour {
protected:
    void Start() override { g_log->push_back("Start"); }
    void FixedUpdate() override { g_log->push_back("FixedUpdate"); }
    void Update() override {
        g_log->push_back(Input::PointerDown() ? "Update(down)" : "Update");
        if (!routineStarted) {
            routineStarted = true;
            StartCoroutine(this, Tick());
        }
        MainThread::Post([] { g_log->push_back("main-thread work"); });
    }
    void LateUpdate() override { g_log->push_back("LateUpdate"); }
    void OnDestroy() override { g_log->push_back("OnDestroy"); }

private:
    Routine Tick() {
        for (;;) {
            co_await NextFrame{};
            g_log->push_back("routine");
        }
    }
    bool routineStarted = false;
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Routines::Reset();
        MainThread::Reset();
        World::Reset();
        Input::ResetForTests();
        Time::Reset();
        g_log = &log;
    }
    void TearDown() override {
        Routines::Reset();
        World::Reset();
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
        g_log = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(FrameLoopTest, AFrameRunsItsStagesInEngineOrder) {
    FrameLoopSettings settings;
    settings.frameTime = 0.02;  // exactly one fixed step a frame
    FrameLoop loop(settings);
    loop.AddHook(FrameStage::PollEvents, [this] {
        log.push_back("poll");
        Input::QueuePointerDown({10, 10});
        Input::QueuePointerUp({10, 10});
    });
    loop.AddHook(FrameStage::PhysicsStep, [this] { log.push_back("physics"); });
    loop.AddHook(FrameStage::Render, [this] { log.push_back("render"); });
    loop.AddHook(FrameStage::EndOfFrame, [this] { log.push_back("end"); });
    GameObject* go = GameObject::Create("recorder");
    go->AddComponent<Recorder>();

    loop.RunFrame();
    loop.RunFrame();
    Object::Destroy(go);
    log.clear();
    loop.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"poll", "FixedUpdate", "physics", "Update(down)", "routine",
                                             "main-thread work", "LateUpdate", "render", "OnDestroy", "end"}));
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTimeAndTheStepLength) {
    struct Case {
        float timeScale;
        float fixedStep;
        int expectedSteps;  // over 600 frames of 1/60 s
    };
    for (Case c : {Case{1.0f, 0.02f, 500}, Case{0.5f, 0.02f, 250}, Case{0.0f, 0.02f, 0}, Case{1.0f, 0.01f, 1000},
                   Case{2.0f, 0.02f, 1000}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " step " << c.fixedStep);
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedStep);
        FrameLoop loop;
        int steps = 0;
        loop.AddHook(FrameStage::PhysicsStep, [&] {
            ++steps;
            EXPECT_FLOAT_EQ(Time::DeltaTime(), c.fixedStep);
        });
        EXPECT_EQ(loop.Run(600), 600u);
        EXPECT_EQ(steps, c.expectedSteps);
    }
}

TEST_F(FrameLoopTest, TheVirtualClockMakesTimeExactAndIndependentOfTheMachine) {
    FrameLoop loop;
    Time::SetTimeScale(0.5f);
    double realStart = Time::RealtimeSinceStartupAsDouble();
    loop.Run(600);
    EXPECT_EQ(Time::FrameCount(), 600u);
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble() - realStart, 10.0, 1e-9);
    EXPECT_NEAR(Time::UnscaledTime(), 10.0, 1e-3);
    EXPECT_NEAR(Time::GameTime(), 5.0, 1e-3);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60.0f);
}

TEST_F(FrameLoopTest, ALongHitchIsCutToTheMaximumFrameTime) {
    FrameLoop loop;
    int steps = 0;
    loop.AddHook(FrameStage::PhysicsStep, [&] { ++steps; });
    loop.GetVirtualClock()->Advance(5.0);  // the game hung for five seconds
    loop.RunFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
    EXPECT_LE(steps, int(Time::MaximumDeltaTime() / Time::FixedDeltaTime()) + 1);
}

TEST_F(FrameLoopTest, RunStopsWhenAskedToQuit) {
    FrameLoopSettings settings;
    int frames = 0;
    settings.shouldQuit = [&] { return ++frames == 3; };
    FrameLoop loop(settings);
    EXPECT_EQ(loop.Run(), 3u);
}

}  // namespace
