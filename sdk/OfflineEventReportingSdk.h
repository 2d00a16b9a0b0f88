#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/IEventReportingSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

class EventLog;

// Writes every event it receives to the event log (tag "events"), and each buffer upload
// with the number of events it carried. Events reported before activation wait in memory and
// are written when it completes; Fail drops them with the activation
class OfflineEventReportingSdk final : public IEventReportingSdk {
public:
    explicit OfflineEventReportingSdk(OfflineBehaviour behaviour = {}) : m_behaviour(behaviour) {}

    // Not owned; null writes nothing
    void RecordTo(EventLog* log) { m_log = log; }

    void SetUserProfileId(const std::string& userProfileId) override { m_userProfileId = userProfileId; }
    void Activate(const EventReportingConfig& config) override;
    bool IsActivated() const override { return m_activated; }
    void ReportEvent(const std::string& eventName, const std::optional<std::string>& jsonParameters) override;
    void SendEventsBuffer() override;

    const std::string& UserProfileId() const { return m_userProfileId; }
    const EventReportingConfig& Config() const { return m_config; }
    // Events reported and not yet uploaded
    int BufferedCount() const { return m_buffered; }
    int UploadCount() const { return m_uploads; }

private:
    void Write(const std::string& eventName, const std::optional<std::string>& jsonParameters);

    OfflineBehaviour m_behaviour;
    EventLog* m_log = nullptr;
    std::string m_userProfileId;
    EventReportingConfig m_config;
    bool m_activationRequested = false;
    bool m_activated = false;
    bool m_failed = false;
    int m_buffered = 0;
    int m_uploads = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_beforeActivation;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
