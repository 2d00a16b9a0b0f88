#pragma once

#include <cstdint>

namespace Data::Enums {

// The ad-mediation manager's state, and each full-screen ad's
enum class AppLovinState : int32_t {
    Uninitialized = 0,
    Initialized = 1,
    AdLoading = 2,
    AdLoaded = 3,
    AdShowPending = 4,
    AdShowing = 5,
};

constexpr const char* AppLovinStateName(AppLovinState state) {
    switch (state) {
        case AppLovinState::Uninitialized: return "Uninitialized";
        case AppLovinState::Initialized: return "Initialized";
        case AppLovinState::AdLoading: return "AdLoading";
        case AppLovinState::AdLoaded: return "AdLoaded";
        case AppLovinState::AdShowPending: return "AdShowPending";
        case AppLovinState::AdShowing: return "AdShowing";
    }
    return "?";
}

enum class BannerAdPosition : int32_t {
    Center = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
};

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
