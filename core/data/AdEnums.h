#pragma once

#include <cstdint>

namespace Data::Enums {

enum class AppLovinError : int32_t {
    FailedToLoadAd = 0,
    FailedToShowAd = 1,
};

enum class BannerAdEventType : int32_t {
    Loaded = 0,
    FailedToLoad = 1,
    Clicked = 2,
};

}  // namespace Data::Enums
