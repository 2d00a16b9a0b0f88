#pragma once

#include <optional>
#include <string>

namespace Sdk {

// What the event-reporting SDK is activated with
struct EventReportingConfig {
    // The account's key: a secret, never logged
    std::string apiKey;
    int sessionTimeoutSeconds = 300;
    bool logs = false;
    bool firstActivationAsUpdate = false;
};

// The event-reporting analytics SDK: named events with their parameters as JSON text
class IEventReportingSdk {
public:
    virtual ~IEventReportingSdk() = default;

    virtual void SetUserProfileId(const std::string& userProfileId) = 0;
    // Starts the SDK; activation ends on the main thread, and events reported before it are
    // kept until then
    virtual void Activate(const EventReportingConfig& config) = 0;
    virtual bool IsActivated() const = 0;
    // `jsonParameters` is the parameter map as JSON text, none when the event has no map
    virtual void ReportEvent(const std::string& eventName, const std::optional<std::string>& jsonParameters) = 0;
    // Asks the SDK to upload what it has buffered
    virtual void SendEventsBuffer() = 0;
};

}  // namespace Sdk
