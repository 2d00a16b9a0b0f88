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

}  // namespace Sdk
