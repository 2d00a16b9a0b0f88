#include "sdk/OfflineSdks.h"

#include <algorithm>
#include <filesystem>

#include "sdk/EventLog.h"

namespace Sdk {

OfflineSdks::OfflineSdks(const std::string& dataFolder)
    : OfflineSdks(OfflineSettings::Load((std::filesystem::path(dataFolder) / OfflineSettings::kFileName).string())) {
    m_eventLog = std::make_unique<EventLog>((std::filesystem::path(dataFolder) / EventLog::kFileName).string(),
                                            std::uintmax_t(std::max(m_settings.eventLog.maxBytes, 1)),
                                            m_settings.eventLog.keptFiles);
    attribution.RecordTo(m_eventLog.get());
    social.RecordTo(m_eventLog.get());
    analytics.RecordTo(m_eventLog.get());
    eventReporting.RecordTo(m_eventLog.get());
}

OfflineSdks::OfflineSdks(const OfflineSettings& settings)
    : cmp(settings.consent),
      gameServices(settings.gameServices),
      identityPlugin(settings.identity),
      adMediation(settings.adMediation, settings.adNetwork),
      attribution(settings.attribution),
      social(settings.social),
      analytics(settings.analytics),
      eventReporting(settings.eventReporting),
      m_settings(settings) {
    cmp.MediateTo(&analytics);
}

OfflineSdks::~OfflineSdks() = default;

SdkSet OfflineSdks::Set() {
    SdkSet set;
    set.cmp = &cmp;
    set.gameServices = &gameServices;
    set.adMediation = &adMediation;
    set.attribution = &attribution;
    set.social = &social;
    set.analytics = &analytics;
    set.eventReporting = &eventReporting;
    set.appIdProvider = &identityPlugin;
    return set;
}

}  // namespace Sdk
