#include "common/identity/ApplicationIdentity.h"

#include <memory>
#include <utility>

#include "common/async/Tasks.h"

namespace Orvek::Application::Identity {
namespace {

using Common::Async::FormatSeconds;
using Common::Async::OperationCanceledException;
using Common::Async::TaskCanceledException;
using Common::Async::Tasks;
using Common::Async::WaitResult;
using Result = OperationResult<std::string>;

struct Answer {
    bool answered = false;
    bool succeeded = false;
    std::string text;
};

Engine::Task<Result> Attempt(IdentitySource source, Seconds timeout, CancellationToken token) {
    if (token.IsCancellationRequested()) co_return Result::Failure("Operation cancelled");
    auto answer = std::make_shared<Answer>();
    source([answer](bool succeeded, const std::string& text) {
        if (answer->answered) return;
        *answer = Answer{true, succeeded, text};
    });
    // Started in a statement of its own: GCC destroys temporaries of a co_await operand twice
    Engine::Task<WaitResult> waiting = Tasks::WaitUntilOrTimeout([answer] { return answer->answered; }, timeout, token);
    WaitResult wait = co_await waiting;
    if (answer->answered) {
        if (answer->succeeded) co_return Result(answer->text);
        co_return Result::Failure(answer->text.empty() ? "Null" : answer->text);
    }
    answer->answered = true;  // a late answer changes nothing
    if (wait.timedOut) {
        std::string seconds = FormatSeconds(timeout);
        seconds.pop_back();  // "5s" -> "5"
        co_return Result::Failure("Timeout (" + seconds + "s)");
    }
    co_return Result::Failure("Operation cancelled");
}

}  // namespace

Engine::Task<Result> ApplicationIdentity::RequestOnceAsync(IdentitySource source, Seconds timeout,
                                                           CancellationToken token) {
    try {
        // Started in a statement of its own: GCC destroys temporaries of a co_await operand twice
        Engine::Task<Result> attempt = Attempt(std::move(source), timeout, std::move(token));
        Result result = co_await attempt;
        co_return result;
    } catch (const TaskCanceledException&) {
        co_return Result::Failure("TaskCanceledException");
    } catch (const OperationCanceledException&) {
        co_return Result::Failure("OperationCanceledException");
    } catch (const std::exception& e) {
        co_return Result::Failure(std::string("Unexpected exception: ") + e.what());
    }
}

Engine::Task<Result> ApplicationIdentity::RequestAsync(Options options, IdentitySource source) {
    int attempts = (options.RetryAttempts < 0 ? 0 : options.RetryAttempts) + 1;
    std::string failures;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        // Started in statements of their own: GCC destroys temporaries of a co_await operand twice
        Engine::Task<Result> asking = RequestOnceAsync(source, options.Timeout, options.Token);
        Result result = co_await asking;
        if (result.IsSuccess()) co_return result;
        failures += "\n<" + std::to_string(attempt) + "> " + result.Message() + "\n";
        if (attempt < attempts) {
            Engine::Task<WaitResult> pause =
                Tasks::WaitWhileOrTimeout([] { return true; }, options.RetryInterval, options.Token);
            co_await pause;
        }
    }
    co_return Result::Failure("[ApplicationIdentity]: Failed to request application identity after " +
                              std::to_string(attempts) + " attempts:\n" + failures);
}

}  // namespace Orvek::Application::Identity
