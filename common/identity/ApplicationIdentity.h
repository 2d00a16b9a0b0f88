#pragma once

#include <functional>
#include <string>

#include "common/async/OperationResult.h"
#include "common/platform/CancellationToken.h"
#include "common/platform/Timer.h"
#include "engine/routine/Task.h"

namespace Orvek::Application::Identity {

using Common::CancellationToken;
using Common::Seconds;
using Common::Async::OperationResult;

struct Options {
    // How long one attempt waits for the platform's answer
    Seconds Timeout{5.0};
    CancellationToken Token;
    // The pause between two attempts
    Seconds RetryInterval{3.0};
    // Attempts after the first; a negative count is 0
    int RetryAttempts = 2;
};

// The platform's identity source, asked once per attempt: it must call `answer` once, on the
// main thread, with the id (succeeded) or an error text. An answer after the attempt gave up
// is ignored.
using AnswerCallback = std::function<void(bool succeeded, const std::string& text)>;
using IdentitySource = std::function<void(AnswerCallback answer)>;

// The installation's application id, asked of the platform with time-outs and retries
class ApplicationIdentity {
public:
    static Engine::Task<OperationResult<std::string>> RequestAsync(Options options, IdentitySource source);
    // One attempt, polling once per frame until the answer, the time-out or the cancellation
    static Engine::Task<OperationResult<std::string>> RequestOnceAsync(IdentitySource source, Seconds timeout,
                                                                       CancellationToken token);
};

}  // namespace Orvek::Application::Identity
