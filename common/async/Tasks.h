#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/platform/CancellationToken.h"
#include "common/platform/Timer.h"
#include "engine/platform/Log.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Task.h"

namespace Orvek::Common::Async {

using Engine::Task;

// How a task reports that it was cancelled; Catch swallows it without a word
class OperationCanceledException : public std::runtime_error {
public:
    explicit OperationCanceledException(const std::string& message = "The operation was canceled.")
        : std::runtime_error(message) {}
};

class TaskCanceledException : public OperationCanceledException {
public:
    explicit TaskCanceledException(const std::string& message = "A task was canceled.")
        : OperationCanceledException(message) {}
};

class TimeoutException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives control back until the next frame: the task resumes on the main thread's next drain
struct Yield {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const {
        Engine::MainThread::Post([awaiting] { awaiting.resume(); });
    }
    void await_resume() const noexcept {}
};

struct WaitResult {
    bool timedOut = false;
    bool cancelled = false;
    friend bool operator==(const WaitResult&, const WaitResult&) = default;
};

template <class T>
struct TimedResult {
    bool timedOut = false;
    T result{};
};

// "2s", "0.5s": how a time-out reads in messages
std::string FormatSeconds(Seconds duration);

// Waits that poll once per frame on the main thread, races against time-outs and the
// swallowing of fire-and-forget failures. Time-outs run on the engine's real-time clock.
// Whatever a waiter captures must outlive the wait.
class Tasks {
public:
    static constexpr Seconds kDefaultTimeout{30.0};

    // Yields while `waiter` answers true; asked once before the first yield
    static Task<void> WaitWhile(std::function<bool()> waiter);
    static Task<void> WaitUntil(std::function<bool()> waiter);

    // Polls until `waiter` answers false, the time-out passes or `token` is cancelled. An
    // already cancelled token ends it at once without asking the waiter
    static Task<WaitResult> WaitWhileOrTimeout(std::function<bool()> waiter, Seconds timeout,
                                               CancellationToken token = {});
    static Task<WaitResult> WaitWhileOrTimeout(std::function<bool()> waiter, CancellationToken token = {});
    static Task<WaitResult> WaitUntilOrTimeout(std::function<bool()> waiter, Seconds timeout,
                                               CancellationToken token = {});
    // Fails with a TimeoutException "[WaitOrThrow]: Timeout threshold [T] reached"
    static Task<void> WaitOrThrow(std::function<bool()> waiter, Seconds timeout);

    // The task's result, or timedOut once the time-out passes first; its failure is raised here
    template <class T>
    static Task<TimedResult<T>> WaitOrTimeout(Task<T> task, Seconds timeout) {
        Timer timer(timeout);
        while (true) {
            if (timer.IsElapsed()) co_return TimedResult<T>{true, T{}};
            if (task.IsCompleted()) co_return TimedResult<T>{false, task.Result()};
            co_await Yield{};
        }
    }
    // True when the time-out passed first
    static Task<bool> WaitOrTimeout(Task<void> task, Seconds timeout);

    // The primary's result if it finishes within the time-out, otherwise the secondary's
    // (which may have been running from the start; it is only awaited after the time-out)
    template <class T>
    static Task<T> PrimaryOrSecondary(Task<T> primary, Task<T> secondary, Seconds timeout) {
        Timer timer(timeout);
        while (true) {
            if (timer.IsElapsed()) {
                T result = co_await secondary;  // a local: see Catch
                co_return result;
            }
            if (primary.IsCompleted()) co_return primary.Result();
            co_await Yield{};
        }
    }

    // Always completes successfully: a cancellation is swallowed silently, any other failure
    // logged once as an error and swallowed
    static Task<void> Catch(Task<void> task);
    // The same; the default value of T after a cancellation or a failure
    template <class T>
    static Task<T> Catch(Task<T> task) {
        try {
            // Held in a local first: a co_await straight inside co_return loses its value with GCC
            T result = co_await task;
            co_return result;
        } catch (const OperationCanceledException&) {
        } catch (...) {
            LogFailure(std::current_exception());
        }
        co_return T{};
    }

    static void LogFailure(std::exception_ptr failure);
};

}  // namespace Orvek::Common::Async
