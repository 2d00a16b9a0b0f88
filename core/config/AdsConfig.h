#pragma once

#include <string>

#include "engine/assets/Fields.h"

namespace Data::Configs {

// The ad-mediation account and ad unit ids. The key identifies the account to the SDK:
// pass it to the SDK, never to the log
struct AdsConfig {
    std::string appLovinSdkKey;
    std::string androidAdIdInterstitial;
    std::string androidAdIdRewarded;
    std::string androidAdIdBanner;
    std::string androidAdIdMrec;
    std::string iosAdIdInterstitial;
    std::string iosAdIdRewarded;
    std::string iosAdIdBanner;
    std::string iosAdIdMrec;

    // The game ships the Android build on every platform, so these are the Android ids
    const std::string& AppLovinSdkKey() const { return appLovinSdkKey; }
    const std::string& AdIdInterstitial() const { return androidAdIdInterstitial; }
    const std::string& AdIdRewarded() const { return androidAdIdRewarded; }
    const std::string& AdIdBanner() const { return androidAdIdBanner; }
    const std::string& AdIdMrec() const { return androidAdIdMrec; }

    static void Describe(Engine::FieldList<AdsConfig>& f) {
        f.Field("appLovinSdkKey", &AdsConfig::appLovinSdkKey).Required();
        f.Field("androidAdIdInterstitial", &AdsConfig::androidAdIdInterstitial).Required();
        f.Field("androidAdIdRewarded", &AdsConfig::androidAdIdRewarded).Required();
        f.Field("androidAdIdBanner", &AdsConfig::androidAdIdBanner).Required();
        f.Field("androidAdIdMrec", &AdsConfig::androidAdIdMrec);
        f.Field("iosAdIdInterstitial", &AdsConfig::iosAdIdInterstitial);
        f.Field("iosAdIdRewarded", &AdsConfig::iosAdIdRewarded);
        f.Field("iosAdIdBanner", &AdsConfig::iosAdIdBanner);
        f.Field("iosAdIdMrec", &AdsConfig::iosAdIdMrec);
    }
};

}  // namespace Data::Configs
