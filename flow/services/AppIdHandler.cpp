#include "flow/services/AppIdHandler.h"

#include <utility>

#include "common/async/Tasks.h"
#include "common/identity/ApplicationIdentity.h"
#include "common/platform/Extensions.h"
#include "engine/platform/Log.h"
#include "sdk/IAppIdProvider.h"

namespace Services {
namespace {

constexpr const char* kTag = "SERVICES";

namespace Identity = Orvek::Application::Identity;

Engine::Task<void> Request(std::shared_ptr<AppIdHandler::State> state, Identity::Options options,
                           Identity::IdentitySource source) {
    // Started in a statement of its own: GCC destroys temporaries of a co_await operand twice
    auto request = Identity::ApplicationIdentity::RequestAsync(std::move(options), std::move(source));
    Orvek::Common::Async::OperationResult<std::string> result = co_await request;
    if (result.IsSuccess()) {
        Engine::Log::Info(kTag, "Application Id : " + result.Result());
        state->appId = result.Result();
    } else {
        Engine::Log::Error(kTag, "Application Id ERROR : " + result.Message());
    }
    state->initialized = true;
}

}  // namespace

void AppIdHandler::Initialize() {
    if (m_state->requested) return;
    m_state->requested = true;

    Identity::Options options;
    options.Timeout = Orvek::Common::Seconds(kAttemptTimeout);
    options.Token = Orvek::Common::DestroyToken(this);
    options.RetryInterval = Orvek::Common::Seconds(kRetryInterval);
    options.RetryAttempts = kRetryAttempts;

    Identity::IdentitySource source;
    if (Sdk::IAppIdProvider* provider = m_provider) {
        source = [provider](Identity::AnswerCallback answer) {
            provider->GetAppId([answer](const std::string& id) { answer(true, id); },
                               [answer](const std::string& error) { answer(false, error); });
        };
    } else {
        source = [](Identity::AnswerCallback answer) { answer(false, "no identity plug-in"); };
    }
    // Fire and forget: the request reports through the shared state, and a failure it did not
    // expect is logged rather than lost
    Orvek::Common::Async::Tasks::Catch(Request(m_state, std::move(options), std::move(source)));
}

}  // namespace Services
