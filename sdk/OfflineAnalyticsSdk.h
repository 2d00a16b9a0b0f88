#pragma once

#include <memory>

#include "sdk/IAnalyticsSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

class EventLog;

// Writes every event it receives while collection is on to the event log (tag "analytics").
// Fail reports the dependencies missing
class OfflineAnalyticsSdk final : public IAnalyticsSdk {
public:
    explicit OfflineAnalyticsSdk(OfflineBehaviour behaviour = {}) : m_behaviour(behaviour) {}

    // Not owned; null writes nothing
    void RecordTo(EventLog* log) { m_log = log; }

    Engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    AnalyticsApp* DefaultApp() override { return m_app.get(); }
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_collectionEnabled = enabled; }
    bool IsCollectionEnabled() const override { return m_collectionEnabled; }
    std::array<std::string_view, 2> DebugModePreferenceKeys() const override {
        return {"analytics.debug_mode", "analytics.verbose_logging"};
    }
    void LogEvent(const std::string& eventName, const nlohmann::ordered_json& parameters) override;
    void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) override;
    // Denied until told otherwise
    ConsentStatus Consent(ConsentType type) const;

private:
    OfflineBehaviour m_behaviour;
    EventLog* m_log = nullptr;
    std::unique_ptr<AnalyticsApp> m_app;
    bool m_collectionEnabled = false;
    std::map<ConsentType, ConsentStatus> m_consent;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
