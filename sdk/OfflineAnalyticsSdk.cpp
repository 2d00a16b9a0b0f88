#include "sdk/OfflineAnalyticsSdk.h"

#include "sdk/EventLog.h"

namespace Sdk {

Engine::Task<DependencyStatus> OfflineAnalyticsSdk::CheckAndFixDependenciesAsync() {
    Engine::TaskCompletionSource<DependencyStatus> check;
    m_scheduler.Schedule(m_behaviour, [this, check](bool succeeded) mutable {
        if (succeeded && !m_app) m_app = std::make_unique<AnalyticsApp>(AnalyticsApp{"[DEFAULT]"});
        check.TrySetResult(succeeded ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
    });
    return check.GetTask();
}

void OfflineAnalyticsSdk::LogEvent(const std::string& eventName, const nlohmann::ordered_json& parameters) {
    if (m_collectionEnabled && m_log) m_log->Append("analytics", eventName, parameters);
}

void OfflineAnalyticsSdk::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    for (const auto& [type, status] : consent) m_consent[type] = status;
}

ConsentStatus OfflineAnalyticsSdk::Consent(ConsentType type) const {
    auto it = m_consent.find(type);
    return it == m_consent.end() ? ConsentStatus::Denied : it->second;
}

}  // namespace Sdk
