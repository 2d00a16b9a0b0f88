#include "sdk/OfflineSdks.h"

#include <filesystem>

namespace Sdk {

OfflineSdks::OfflineSdks(const std::string& dataFolder)
    : OfflineSdks(OfflineSettings::Load((std::filesystem::path(dataFolder) / OfflineSettings::kFileName).string())) {}

OfflineSdks::OfflineSdks(const OfflineSettings& settings)
    : consent(settings.consent),
      gameServices(settings.gameServices),
      identityPlugin(settings.identity),
      adMediation(settings.adMediation),
      attribution(settings.attribution),
      social(settings.social),
      analytics(settings.analytics),
      m_settings(settings) {}

SdkSet OfflineSdks::Set() {
    return {&consent, &gameServices, nullptr, &adMediation, &attribution, &social, &analytics, &identityPlugin};
}

}  // namespace Sdk
