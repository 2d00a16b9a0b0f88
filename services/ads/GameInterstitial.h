#pragma once

#include <functional>
#include <string>

#include "services/ads/AdWatcher.h"

namespace Assets::Scripts::Game {
class SaveData;
}  // namespace Assets::Scripts::Game

namespace Helpers {

class AdTimeManager;
class AppLovinManager;
class IAnalyticsManager;

// The game's one interstitial moment, asked once per loaded level: shown now when the pacing
// allows it and the ad is ready, or the chance is gone
class GameInterstitial {
public:
    // Where the closed and failed-to-show reports go, with the placement of the request
    struct Reports {
        std::function<void(const std::string& placement, bool clicked)> closed;
        std::function<void(const std::string& placement)> failedToShow;
    };
    // The reports as ad events of the analytics: a close is a watch (or a click when the
    // player left through the ad), a failed show a failed start. `analytics` is asked at each
    // report; while it answers null nothing is reported
    static Reports AnalyticsReports(std::function<IAnalyticsManager*()> analytics);

    // None is owned; all outlive the run. Called once by the boot
    static void Create(AppLovinManager* ads, AdTimeManager* pacing, Assets::Scripts::Game::SaveData* saveData,
                       Reports reports = {});
    static void ShowNowOrNever(const std::string& placementName);
    static const std::string& PlacementName();
    static UnrewardedAdWatcher& Watcher();
    static void ResetForTests();

private:
    static void OnInterClosed(const BaseEvents::AppLovinClosedAdEvent& evt);
    static void OnInterFailedToShow();
};

}  // namespace Helpers
