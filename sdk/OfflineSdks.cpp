#include "sdk/OfflineSdks.h"

#include <filesystem>

namespace Sdk {

OfflineSdks::OfflineSdks(const std::string& dataFolder)
    : OfflineSdks(OfflineSettings::Load((std::filesystem::path(dataFolder) / OfflineSettings::kFileName).string())) {}

OfflineSdks::OfflineSdks(const OfflineSettings& settings)
    : consent(settings.consent),
      gameServices(settings.gameServices),
      appIdentity(settings.identity),
      adMediation(settings.adMediation, settings.adNetwork),
      attribution(settings.attribution),
      social(settings.social),
      analytics(settings.analytics),
      m_settings(settings) {}

SdkSet OfflineSdks::Set() {
    return {&consent, &gameServices, &appIdentity, &adMediation, &attribution, &social, &analytics};
}

}  // namespace Sdk
