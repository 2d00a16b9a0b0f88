#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Task.h"
#include "engine/time/Time.h"

using namespace Engine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Routines::Reset();
        MainThread::Reset();
        World::Reset();
        Time::Reset();
        loop = std::make_unique<FrameLoop>();
    }
    void TearDown() override {
        Routines::Reset();
        World::Reset();
        MainThread::Reset();
        loop.reset();
    }
    std::unique_ptr<FrameLoop> loop;
};

Task<int> AddLater(Task<int> a, Task<int> b) {
    int x = co_await a;
    int y = co_await b;
    co_return x + y;
}

TEST_F(TaskTest, AsyncFunctionsResumeOnlyWhenTheMainThreadDrains) {
    TaskCompletionSource<int> first, second;
    Task<int> sum = AddLater(first.GetTask(), second.GetTask());
    first.TrySetResult(2);
    EXPECT_FALSE(sum.IsCompleted());  // the continuation is posted, not run inline
    MainThread::Drain();
    second.TrySetResult(40);
    MainThread::Drain();
    ASSERT_TRUE(sum.IsCompleted());
    EXPECT_EQ(sum.Result(), 42);
}

TEST_F(TaskTest, ACompletionFromAnotherThreadContinuesOnTheMainThread) {
    TaskCompletionSource<std::string> source;
    std::thread::id resumedOn;
    auto awaitIt = [&](Task<std::string> t) -> Task<void> {
        co_await t;
        resumedOn = std::this_thread::get_id();
    };
    Task<void> done = awaitIt(source.GetTask());
    std::thread worker([&] { source.TrySetResult("id"); });
    worker.join();
    EXPECT_FALSE(done.IsCompleted());
    loop->RunFrame();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, FailuresTravelToTheAwaiterAndResultsAreSetOnce) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetException(std::make_exception_ptr(std::runtime_error("offline"))));
    EXPECT_FALSE(source.TrySetResult(1));
    Task<int> sum = AddLater(source.GetTask(), TaskFromResult(1));
    MainThread::Drain();
    ASSERT_TRUE(sum.IsFaulted());
    EXPECT_THROW(sum.Result(), std::runtime_error);
    EXPECT_THROW(TaskCompletionSource<int>().GetTask().Result(), std::logic_error);
}

class Owner : public Behaviour {};

Routine AwaitInRoutine(Task<int> task, int& out) { out = co_await task; }

TEST_F(TaskTest, RoutinesAwaitTasksByPollingThemEachFrame) {
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
    TaskCompletionSource<int> source;
    int out = 0;
    StartCoroutine(owner, AwaitInRoutine(source.GetTask(), out));
    loop->RunFrame();
    EXPECT_EQ(out, 0);
    source.TrySetResult(7);
    loop->RunFrame();
    EXPECT_EQ(out, 7);

    // Already finished: no wait at all
    StartCoroutine(owner, AwaitInRoutine(TaskFromResult(9), out));
    EXPECT_EQ(out, 9);
}

TEST_F(TaskTest, ARoutineStoppedWhileWaitingIsNotResumedByTheTask) {
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
    TaskCompletionSource<int> source;
    int out = 0;
    StartCoroutine(owner, AwaitInRoutine(source.GetTask(), out));
    owner->GetGameObject()->SetActive(false);
    source.TrySetResult(5);
    for (int i = 0; i < 3; ++i) loop->RunFrame();
    EXPECT_EQ(out, 0);
}

}  // namespace
