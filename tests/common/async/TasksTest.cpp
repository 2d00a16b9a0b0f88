/*
 * Exercises the task helpers, the awaiter, the barrier, linked cancellation and the result
 * records. The timed tests run on the fixture's virtual clock: a task is started, frames are run
 * by hand, and the outcome is compared with the frames or seconds that passed. Nothing proceeds
 * between frames, so a test decides exactly in which frame a condition changes, a source is
 * cancelled or a result arrives. The record test at the end needs no frames and does without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "common/async/AsyncAwaiter.h"
#include "common/async/AsyncBarrier.h"
#include "common/async/OperationResult.h"
#include "common/async/Tasks.h"
#include "common/platform/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "tests/common/async/AsyncFixture.h"

using namespace Orvek::Common;
using namespace Orvek::Common::Async;
using Engine::TaskCompletionSource;

namespace {

using TasksTest = AsyncFixture;

TEST_F(TasksTest, WaitWhileAsksBeforeYieldingAndThenOncePerFrame) {
    int asked = 0;
    // `asked` becomes 1, which is not below 0, so the first answer ends the wait inside the call
    // and no frame is needed.
    Task<void> atOnce = Tasks::WaitWhile([&] { return ++asked < 0; });
    EXPECT_TRUE(atOnce.IsCompleted());
    EXPECT_EQ(asked, 1);

    asked = 0;
    Task<void> threeFrames = Tasks::WaitUntil([&] { return ++asked == 4; });
    // Four questions take three frames: the first is asked in the call itself, the others one per
    // frame.
    EXPECT_EQ(RunUntilDone(threeFrames), 3);
    EXPECT_EQ(asked, 4);
}

// One wait and its outcome. `expected` lists the time-out flag first and the cancellation flag
// second.
struct TimeoutCase {
    const char* name;
    std::optional<double> timeout;  // none: the default of 30 s
    bool cancelledBefore;
    int cancelAtFrame;   // -1: never
    int releaseAtFrame;  // the waiter answers false from this frame on; -1: never
    WaitResult expected;
    double expectedSeconds;
};

TEST_F(TasksTest, WaitWhileOrTimeoutEndsOnTheFirstOfTimeoutCancellationAndRelease) {
    const TimeoutCase cases[] = {
        {"already cancelled", 5.0, true, -1, -1, {false, true}, 0.0},
        {"default time-out", std::nullopt, false, -1, -1, {true, false}, 30.0},
        {"explicit time-out", 2.0, false, -1, -1, {true, false}, 2.0},
        {"zero time-out", 0.0, false, -1, 0, {true, false}, 0.0},
        {"released", 5.0, false, -1, 60, {false, false}, 1.0},
        {"cancelled while waiting", 5.0, false, 30, -1, {false, true}, 0.5},
    };
    for (const TimeoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh loop and clock, so no time carries over. gtest has already
        // called this once, and the repeat is fine because it begins by dropping the old loop.
        SetUp();
        CancellationTokenSource source;
        if (c.cancelledBefore) source.Cancel();
        int frame = 0, asked = 0;
        auto waiter = [&] {
            ++asked;
            // True means keep waiting. With a release at frame 60 the answer turns false at frame
            // 60, which is 60 / 60 = 1 second.
            return c.releaseAtFrame < 0 || frame < c.releaseAtFrame;
        };
        double start = Now();
        Task<WaitResult> wait = c.timeout ? Tasks::WaitWhileOrTimeout(waiter, Seconds(*c.timeout), source.Token())
                                          : Tasks::WaitWhileOrTimeout(waiter, source.Token());
        // The limit of 5000 frames is about 83 seconds, well past the default time-out of 30
        // seconds or 1800 frames, so it only stops a wait that never ends.
        while (!wait.IsCompleted() && frame < 5000) {
            ++frame;
            // Cancelled before the frame runs, so that same frame can notice it: frame 30 gives
            // 0.5 seconds.
            if (frame == c.cancelAtFrame) source.Cancel();
            loop->RunFrame();
        }
        ASSERT_TRUE(wait.IsCompleted());
        EXPECT_EQ(wait.Result(), c.expected);
        EXPECT_NEAR(Now() - start, c.expectedSeconds, 1.5 * kFrame);
        // Cancellation and a zero time-out are checked before the waiter is asked. The zero case
        // shows it: its waiter would answer false at once, yet the result is a time-out. An absent
        // time-out does not compare equal to 0.
        if (c.cancelledBefore || c.timeout == 0.0) {
            EXPECT_EQ(asked, 0);
        }
        TearDown();
    }
}

TEST_F(TasksTest, WaitOrThrowFailsWithTheTimeoutMessage) {
    Task<void> wait = Tasks::WaitOrThrow([] { return true; }, Seconds(2.0));
    double start = Now();
    RunUntilDone(wait);
    EXPECT_NEAR(Now() - start, 2.0, 2.5 * kFrame);  // a frame more to pass the result on
    try {
        // The failure is stored in the task and thrown only when the result is read.
        wait.Result();
        FAIL() << "no time-out";
    } catch (const TimeoutException& e) {
        EXPECT_STREQ(e.what(), "[WaitOrThrow]: Timeout threshold [2s] reached");
    }
    // The condition is met at once, so the result can be read without running a frame.
    EXPECT_NO_THROW(Tasks::WaitOrThrow([] { return false; }, Seconds(2.0)).Result());
}

TEST_F(TasksTest, WaitOrTimeoutAndPrimaryOrSecondaryRaceAgainstTheClock) {
    // `late` stays unfinished through all the races below, so whatever waits for it runs into its
    // time limit.
    TaskCompletionSource<int> late, failing;
    Task<TimedResult<int>> timedOut = Tasks::WaitOrTimeout(late.GetTask(), Seconds(1.0));
    Task<TimedResult<int>> inTime = Tasks::WaitOrTimeout(Engine::TaskFromResult(7), Seconds(1.0));
    Task<TimedResult<int>> failed = Tasks::WaitOrTimeout(failing.GetTask(), Seconds(1.0));
    Task<int> secondary = Tasks::PrimaryOrSecondary(late.GetTask(), Engine::TaskFromResult(2), Seconds(1.0));
    Task<int> primary = Tasks::PrimaryOrSecondary(Engine::TaskFromResult(1), Engine::TaskFromResult(2), Seconds(1.0));
    // Set before any frame runs, so the failure arrives well inside the limit and must come out as
    // the exception, not as a time-out.
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("offline")));
    RunUntilDone(timedOut);
    RunUntilDone(secondary);

    EXPECT_TRUE(timedOut.Result().timedOut);
    // After a time-out the result holds the default value, 0 for int, so `timedOut` has to be read
    // first.
    EXPECT_EQ(timedOut.Result().result, 0);
    EXPECT_FALSE(inTime.Result().timedOut);
    EXPECT_EQ(inTime.Result().result, 7);
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(secondary.Result(), 2);
    EXPECT_EQ(primary.Result(), 1);
    // The task that lost its races is finished here, with one more frame for anything still
    // waiting on it.
    late.TrySetResult(0);
    loop->RunFrame();
}

TEST_F(TasksTest, CatchSwallowsCancellationSilentlyAndLogsAFailureOnce) {
    Engine::LogCapture log;
    Task<void> cancelled = Tasks::Catch(Task<void>::FromException(std::make_exception_ptr(TaskCanceledException())));
    Task<void> failed =
        Tasks::Catch(Task<void>::FromException(std::make_exception_ptr(std::runtime_error("disk full"))));
    TaskCompletionSource<int> source;
    // This source fails only after the wrapper has been attached, unlike the two tasks above,
    // which had already failed when they were passed in.
    Task<int> failedValue = Tasks::Catch(source.GetTask());
    source.TrySetException(std::make_exception_ptr(std::runtime_error("no answer")));
    RunUntilDone(failedValue);

    ASSERT_TRUE(cancelled.IsCompleted() && failed.IsCompleted());
    EXPECT_FALSE(cancelled.IsFaulted() || failed.IsFaulted() || failedValue.IsFaulted());
    EXPECT_EQ(failedValue.Result(), 0);
    // Three tasks end badly but only two errors are logged: the cancelled one leaves no trace.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "disk full"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no answer"));
}

// An empty component, used to start a routine on and to be destroyed with its object.
class Owner : public Engine::Behaviour {};

// The awaiter is taken by value and so lives in the routine's own frame; `out` is a reference and
// must outlive the routine.
Engine::Routine AwaitInRoutine(AsyncAwaiter<int> awaiter, int& out) { out = co_await awaiter; }

TEST_F(TasksTest, AsyncAwaiterNeverFailsAndRoutinesCanAwaitIt) {
    Engine::LogCapture log;
    TaskCompletionSource<int> source;
    AsyncAwaiter<int> failing(source.GetTask());
    bool notified = false;
    failing.OnCompleted([&] { notified = true; });
    source.TrySetException(std::make_exception_ptr(std::runtime_error("plug-in crashed")));
    loop->RunFrame();
    loop->RunFrame();
    ASSERT_TRUE(failing.IsCompleted());
    // The failure is turned into the default value, so the caller cannot tell it from a real 0 by
    // the result alone.
    EXPECT_EQ(failing.GetResult(), 0);
    EXPECT_TRUE(notified);

    Owner* owner = Engine::GameObject::Create("owner")->AddComponent<Owner>();
    TaskCompletionSource<int> later;
    int out = -1;
    Engine::StartCoroutine(owner, AwaitInRoutine(AsyncAwaiter<int>(later.GetTask()), out));
    loop->RunFrame();
    // Still the starting value: the routine is suspended for as long as the source has no result.
    EXPECT_EQ(out, -1);
    later.TrySetResult(42);
    for (int i = 0; i < 3; ++i) loop->RunFrame();
    EXPECT_EQ(out, 42);
}

// Runs at once up to the first wait that really suspends, so an open barrier raises `passed`
// before the call returns. Both references must outlive the task.
Task<void> PassBarrier(AsyncBarrier& barrier, int& passed) {
    AsyncAwaiter<> unlocked = barrier.GetAwaiter();
    co_await unlocked;
    ++passed;
}

TEST_F(TasksTest, ABarrierLetsWaitersThroughOnTheFirstFrameItIsUnlocked) {
    AsyncBarrier barrier;
    int passed = 0;
    Task<void> open = PassBarrier(barrier, passed);
    EXPECT_EQ(passed, 1);  // unlocked: no wait

    barrier.Lock();
    Task<void> closed = PassBarrier(barrier, passed);
    for (int i = 0; i < 5; ++i) loop->RunFrame();
    EXPECT_EQ(passed, 1);
    barrier.Unlock();
    // A small upper bound and not an exact count: the waiter must get through promptly after the
    // unlock, within three frames.
    EXPECT_LE(RunUntilDone(closed), 3);
    EXPECT_EQ(passed, 2);
}

TEST_F(TasksTest, LinkedTokensFollowEitherSourceAndAComponentsDestruction) {
    CancellationTokenSource a, b;
    CancellationToken linked = Extensions::LinkTo(a.Token(), b.Token());
    EXPECT_FALSE(linked.IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    // The link works in one direction: cancelling `b` reaches the linked token but not the other
    // source.
    EXPECT_FALSE(a.Token().IsCancellationRequested());

    Owner* owner = Engine::GameObject::Create("owner")->AddComponent<Owner>();
    // The empty token never cancels, so only the destruction of the owner can trigger this one.
    CancellationToken onDestroy = Extensions::LinkTo(owner, CancellationToken::None());
    loop->RunFrame();
    EXPECT_FALSE(onDestroy.IsCancellationRequested());
    Engine::Object::Destroy(owner->GetGameObject());
    // The owner is gone after this frame, so its pointer is not used again; the token remains
    // valid to ask.
    loop->RunFrame();
    EXPECT_TRUE(onDestroy.IsCancellationRequested());
}

TEST(OperationResultTest, RecordsCompareByValueAndReadAsText) {
    EXPECT_TRUE(OperationResult<>::Success().IsSuccess());
    EXPECT_TRUE(OperationResult<>::Failure("no network").IsFailure());
    EXPECT_EQ(OperationResult<>::Failure("x"), OperationResult<>::Failure("x"));
    EXPECT_FALSE(OperationResult<>::Failure("x") == OperationResult<>::Failure("y"));
    // The record without a result and the one with a result have different text formats, and both
    // are compared literally.
    EXPECT_EQ(OperationResult<>::Failure("no network").ToString(), "IsSuccess: False, Message: no network");

    OperationResult<std::string> id("abc");
    EXPECT_TRUE(id.IsSuccess());
    EXPECT_EQ(id.Message(), "");
    // Building from a value alone means success with an empty message.
    EXPECT_EQ(id, OperationResult<std::string>("abc", true, ""));
    EXPECT_EQ(id.ToString(), "OperationResult { IsSuccess = True, Message = , Result = abc }");
    const IOperationResult<std::string>& asInterface = id;
    EXPECT_EQ(asInterface.Result(), "abc");
    EXPECT_FALSE(asInterface.IsFailure());
}

}  // namespace
