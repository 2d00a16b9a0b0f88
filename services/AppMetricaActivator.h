#pragma once

#include <string>

namespace Sdk {
class IEventReportingSdk;
}  // namespace Sdk

namespace Helpers {

// Starts the event-reporting SDK once the installation's id is known
class AppMetricaActivator {
public:
    static constexpr int kSessionTimeoutSeconds = 300;

    // The SDK (not owned, null skips) and the account's API key, which the application reads
    // from its settings rather than carrying it in the code
    static void Configure(Sdk::IEventReportingSdk* sdk, std::string apiKey);
    static void ResetForTests() { Configure(nullptr, {}); }

    // Sets the user profile id, activates the SDK (session time-out 300 s, its own logging on in
    // development builds only) and uploads what it buffered
    static void Activate(const std::string& userProfileId);
};

}  // namespace Helpers
