#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/BaseEvent.h"
#include "core/data/AdEnums.h"

namespace Sdk {
struct AdSdkConfiguration;
}  // namespace Sdk

namespace BaseEvents {

// Every ad event is delivered at once by the ad object or the ad-mediation manager.
// `adId` is 0 for the interstitial and 1 for the rewarded video.

class AppLovinStartShowAdEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x0266A17B;

    AppLovinStartShowAdEvent() { id = ID; }
    AppLovinStartShowAdEvent(int adId, bool isRewarded, std::string placementName)
        : adId(adId), isRewarded(isRewarded), placementName(std::move(placementName)) {
        id = ID;
    }

    int adId = 0;
    bool isRewarded = false;
    std::string placementName;
};

class AppLovinRewardedAdShownEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x0266A17A;

    AppLovinRewardedAdShownEvent() { id = ID; }
    explicit AppLovinRewardedAdShownEvent(int adId) : adId(adId) { id = ID; }

    int adId = 0;
};

class AppLovinUnrewardedAdShownEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0xDD888E14;

    AppLovinUnrewardedAdShownEvent() { id = ID; }
    explicit AppLovinUnrewardedAdShownEvent(int adId) : adId(adId) { id = ID; }

    int adId = 0;
};

class AppLovinClosedAdEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x2ADCDFB1;

    AppLovinClosedAdEvent() { id = ID; }
    AppLovinClosedAdEvent(int adId, bool resultWatched, bool resultClicked)
        : adId(adId), resultWatched(resultWatched), resultClicked(resultClicked) {
        id = ID;
    }

    int adId = 0;
    bool resultWatched = false;
    bool resultClicked = false;
};

// Loading or showing an ad failed
class AppLovinInfoEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x90D160A8;

    AppLovinInfoEvent() { id = ID; }
    AppLovinInfoEvent(int adId, Data::Enums::AppLovinError error) : adId(adId), error(error) { id = ID; }

    int adId = 0;
    Data::Enums::AppLovinError error = Data::Enums::AppLovinError::FailedToLoadAd;
};

// Listened for by the ad watchers, though nothing raises it
class AppLovinErrorEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x90D170A8;

    AppLovinErrorEvent() { id = ID; }
    AppLovinErrorEvent(int adId, Data::Enums::AppLovinError error) : adId(adId), error(error) { id = ID; }

    int adId = 0;
    Data::Enums::AppLovinError error = Data::Enums::AppLovinError::FailedToLoadAd;
};

class AppLovinBannerAdEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x90D360A8;

    AppLovinBannerAdEvent() { id = ID; }
    explicit AppLovinBannerAdEvent(Data::Enums::BannerAdEventType type) : type(type) { id = ID; }

    Data::Enums::BannerAdEventType type = Data::Enums::BannerAdEventType::Loaded;
};

// The ad SDK reported that it is initialised; nothing listens
class AppLovinInitEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x130E3319;

    AppLovinInitEvent() { id = ID; }
    explicit AppLovinInitEvent(std::shared_ptr<const Sdk::AdSdkConfiguration> config) : config(std::move(config)) {
        id = ID;
    }

    std::shared_ptr<const Sdk::AdSdkConfiguration> config;
};

}  // namespace BaseEvents
