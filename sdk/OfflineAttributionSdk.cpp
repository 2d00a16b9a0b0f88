#include "sdk/OfflineAttributionSdk.h"

#include <stdexcept>

#include "sdk/EventLog.h"

namespace Sdk {

void OfflineAttributionSdk::Init(const std::string& devKey, IAttributionConversionListener* listener) {
    m_initialized = true;
    m_devKey = devKey;
    m_listener = listener;
}

Engine::Task<void> OfflineAttributionSdk::Start(const std::string& customerUserId) {
    if (!m_requested) {
        m_requested = true;
        m_customerUserId = customerUserId;
        m_scheduler.Schedule(m_behaviour, [this](bool succeeded) {
            if (!succeeded) {
                if (m_listener) m_listener->OnConversionDataFail("attribution: start failed");
                m_start.TrySetException(std::make_exception_ptr(std::runtime_error("attribution: start failed")));
                return;
            }
            m_started = true;
            if (m_log)
                m_log->Append("attribution", "start", {{"customer_user_id", m_customerUserId}, {"debug", m_debug}});
            // An offline install has no campaign behind it
            if (m_listener) m_listener->OnConversionDataSuccess(R"({"status":"organic"})");
            m_start.TrySetResult();
        });
    }
    return m_start.GetTask();
}

void OfflineAttributionSdk::LogAdRevenue(const AttributionAdRevenue& adRevenue,
                                         const std::map<std::string, std::string>& additionalParameters) {
    if (!m_log) return;
    nlohmann::ordered_json params = {{"monetization_network", adRevenue.monetizationNetwork},
                                     {"mediation_network", adRevenue.mediationNetwork},
                                     {"currency", adRevenue.currency},
                                     {"revenue", adRevenue.revenue}};
    for (const auto& [key, value] : additionalParameters) params["additional"][key] = value;
    m_log->Append("attribution", "ad_revenue", params);
}

}  // namespace Sdk
