/*
 * Keeps an event-reporting SDK and its API key in process-wide state, and starts that SDK when the
 * user profile id is known. Configure must come before Activate, which does nothing while no SDK
 * is set.
 */
#include "services/AppMetricaActivator.h"

#include <utility>

#include "engine/platform/Application.h"
#include "sdk/IEventReportingSdk.h"

namespace Helpers {
namespace {

struct ActivatorState {
    Sdk::IEventReportingSdk* sdk = nullptr;
    std::string apiKey;
};

ActivatorState& State() {
    static ActivatorState state;
    return state;
}

}  // namespace

void AppMetricaActivator::Configure(Sdk::IEventReportingSdk* sdk, std::string apiKey) {
    State() = {sdk, std::move(apiKey)};
}

void AppMetricaActivator::Activate(const std::string& userProfileId) {
    Sdk::IEventReportingSdk* sdk = State().sdk;
    if (!sdk) return;
    // Set before Activate, so that the id is already in place when activation completes.
    sdk->SetUserProfileId(userProfileId);
    Sdk::EventReportingConfig config;
    config.apiKey = State().apiKey;
    config.sessionTimeoutSeconds = kSessionTimeoutSeconds;
    config.logs = Engine::Application::IsDevelopmentBuild();
    config.firstActivationAsUpdate = false;
    sdk->Activate(config);
    sdk->SendEventsBuffer();
}

}  // namespace Helpers
