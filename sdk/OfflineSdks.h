#pragma once

#include <string>

#include "sdk/OfflineAdMediationSdk.h"
#include "sdk/OfflineAnalyticsSdk.h"
#include "sdk/OfflineAppIdProvider.h"
#include "sdk/OfflineAttributionSdk.h"
#include "sdk/OfflineGameServices.h"
#include "sdk/OfflineSettings.h"
#include "sdk/OfflineSocialSdk.h"
#include "sdk/OfflineUserConsent.h"
#include "sdk/SdkSet.h"

namespace Sdk {

// Every outside SDK as its offline stand-in, set up from the data folder's settings file,
// which is read once, here. The owner keeps it for the whole run
class OfflineSdks {
public:
    explicit OfflineSdks(const std::string& dataFolder);
    explicit OfflineSdks(const OfflineSettings& settings);

    const OfflineSettings& Settings() const { return m_settings; }
    SdkSet Set();

    OfflineUserConsent consent;
    OfflineGameServices gameServices;
    OfflineAppIdProvider identityPlugin;
    OfflineAdMediationSdk adMediation;
    OfflineAttributionSdk attribution;
    OfflineSocialSdk social;
    OfflineAnalyticsSdk analytics;

private:
    OfflineSettings m_settings;
};

}  // namespace Sdk
