#pragma once

#include <memory>
#include <string>

#include "sdk/OfflineAdMediationSdk.h"
#include "sdk/OfflineAnalyticsSdk.h"
#include "sdk/OfflineAppIdProvider.h"
#include "sdk/OfflineAttributionSdk.h"
#include "sdk/OfflineCmpSdk.h"
#include "sdk/OfflineEventReportingSdk.h"
#include "sdk/OfflineGameServices.h"
#include "sdk/OfflineSettings.h"
#include "sdk/OfflineSocialSdk.h"
#include "sdk/SdkSet.h"

namespace Sdk {

// Every outside SDK as its offline stand-in, set up from the data folder's settings file,
// which is read once, here. The owner keeps it for the whole run. Set up from a data folder,
// the analytics stand-ins write what they receive to the event log there
class OfflineSdks {
public:
    explicit OfflineSdks(const std::string& dataFolder);
    explicit OfflineSdks(const OfflineSettings& settings);
    ~OfflineSdks();

    const OfflineSettings& Settings() const { return m_settings; }
    // Every SDK but the consent module, which the owner sets up on `cmp` and `analytics`
    SdkSet Set();
    // Null when set up without a data folder
    EventLog* Log() const { return m_eventLog.get(); }

    OfflineCmpSdk cmp;
    OfflineGameServices gameServices;
    OfflineAppIdProvider identityPlugin;
    OfflineAdMediationSdk adMediation;
    OfflineAttributionSdk attribution;
    OfflineSocialSdk social;
    OfflineAnalyticsSdk analytics;
    OfflineEventReportingSdk eventReporting;

private:
    OfflineSettings m_settings;
    std::unique_ptr<EventLog> m_eventLog;
};

}  // namespace Sdk
