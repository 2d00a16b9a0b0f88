#include "common/async/Tasks.h"

#include <cstdio>

namespace Orvek::Common::Async {

std::string FormatSeconds(Seconds duration) {
    char text[32];
    std::snprintf(text, sizeof text, "%gs", duration.count());
    return text;
}

Task<void> Tasks::WaitWhile(std::function<bool()> waiter) {
    while (waiter()) co_await Yield{};
}

Task<void> Tasks::WaitUntil(std::function<bool()> waiter) {
    return WaitWhile([waiter = std::move(waiter)] { return !waiter(); });
}

Task<WaitResult> Tasks::WaitWhileOrTimeout(std::function<bool()> waiter, Seconds timeout, CancellationToken token) {
    if (token.IsCancellationRequested()) co_return WaitResult{false, true};
    Timer timer(timeout);
    while (true) {
        if (timer.IsElapsed()) co_return WaitResult{true, token.IsCancellationRequested()};
        if (token.IsCancellationRequested()) co_return WaitResult{false, true};
        if (!waiter()) co_return WaitResult{false, token.IsCancellationRequested()};
        co_await Yield{};
    }
}

Task<WaitResult> Tasks::WaitWhileOrTimeout(std::function<bool()> waiter, CancellationToken token) {
    return WaitWhileOrTimeout(std::move(waiter), kDefaultTimeout, std::move(token));
}

Task<WaitResult> Tasks::WaitUntilOrTimeout(std::function<bool()> waiter, Seconds timeout, CancellationToken token) {
    return WaitWhileOrTimeout([waiter = std::move(waiter)] { return !waiter(); }, timeout, std::move(token));
}

Task<void> Tasks::WaitOrThrow(std::function<bool()> waiter, Seconds timeout) {
    // Started in a statement of its own: GCC destroys temporaries of a co_await operand twice
    Task<WaitResult> wait = WaitWhileOrTimeout(std::move(waiter), timeout);
    WaitResult result = co_await wait;
    if (result.timedOut)
        throw TimeoutException("[WaitOrThrow]: Timeout threshold [" + FormatSeconds(timeout) + "] reached");
}

Task<bool> Tasks::WaitOrTimeout(Task<void> task, Seconds timeout) {
    Timer timer(timeout);
    while (true) {
        if (timer.IsElapsed()) co_return true;
        if (task.IsCompleted()) {
            task.Result();  // raises its failure
            co_return false;
        }
        co_await Yield{};
    }
}

Task<void> Tasks::Catch(Task<void> task) {
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

void Tasks::LogFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Engine::Log::Error("ASYNC", std::string("Exception in a task: ") + e.what());
    } catch (...) {
        Engine::Log::Error("ASYNC", "Exception in a task: unknown failure");
    }
}

}  // namespace Orvek::Common::Async
