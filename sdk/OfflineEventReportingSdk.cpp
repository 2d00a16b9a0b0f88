/*
 * Imitates an event-reporting SDK by writing events to a local log. ReportEvent holds events in
 * memory until the answer scheduled by Activate arrives: success replays them through Write in the
 * order they came, failure discards them and turns later reports into no-ops. Write counts what is
 * buffered, and SendEventsBuffer logs that count and starts again from zero.
 */
#include "sdk/OfflineEventReportingSdk.h"

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "sdk/EventLog.h"

namespace Sdk {
namespace {

// The parameters as the log keeps them: the object itself when the text is JSON, the text
// otherwise, null for none
nlohmann::ordered_json ParametersOf(const std::optional<std::string>& jsonParameters) {
    if (!jsonParameters) return nullptr;
    std::string error;
    // This parse only tests the text. The one below builds the ordered type, which keeps the keys
    // in the order they were written.
    if (!Engine::ParseJson(*jsonParameters, error)) return *jsonParameters;
    return nlohmann::ordered_json::parse(*jsonParameters, nullptr, false);
}

}  // namespace

void OfflineEventReportingSdk::Activate(const EventReportingConfig& config) {
    // The flag is set before the answer arrives and stays set after a failure, so a second call
    // neither schedules twice nor retries.
    if (m_activationRequested) return;
    m_activationRequested = true;
    m_config = config;
    m_scheduler.Schedule(m_behaviour, [this](bool succeeded) {
        if (!succeeded) {
            Engine::Log::Error("SDK", "Event reporting SDK: activation failed");
            m_failed = true;
            m_beforeActivation.clear();
            return;
        }
        m_activated = true;
        // Logged ahead of the replay, so the activation row precedes the events that waited for
        // it.
        if (m_log)
            m_log->Append("events", "activate",
                          {{"user_profile_id", m_userProfileId},
                           {"session_timeout", m_config.sessionTimeoutSeconds},
                           {"logs", m_config.logs},
                           {"first_activation_as_update", m_config.firstActivationAsUpdate}});
        for (auto& [name, parameters] : m_beforeActivation) Write(name, parameters);
        m_beforeActivation.clear();
    });
}

void OfflineEventReportingSdk::ReportEvent(const std::string& eventName,
                                           const std::optional<std::string>& jsonParameters) {
    if (m_failed) return;
    if (!m_activated) m_beforeActivation.emplace_back(eventName, jsonParameters);
    else Write(eventName, jsonParameters);
}

void OfflineEventReportingSdk::Write(const std::string& eventName, const std::optional<std::string>& jsonParameters) {
    // Counted even without a log, so BufferedCount works either way.
    ++m_buffered;
    if (m_log) m_log->Append("events", eventName, ParametersOf(jsonParameters));
}

void OfflineEventReportingSdk::SendEventsBuffer() {
    if (!m_activated) return;
    ++m_uploads;
    if (m_log) m_log->Append("events", "send_events_buffer", {{"events", m_buffered}});
    m_buffered = 0;
}

}  // namespace Sdk
