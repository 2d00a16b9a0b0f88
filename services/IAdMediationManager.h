#pragma once

namespace Helpers {

class IFirebase;

// The ad-mediation wrapper, as the boot starts it
class IAdMediationManager {
public:
    virtual ~IAdMediationManager() = default;

    // Starts the SDK and creates the interstitial and rewarded ad objects; once per run
    virtual void CreateOnStart(IFirebase* firebase) = 0;
    // Once the user's consent decision is known: ads may load, and the banner shows at the bottom
    virtual void AllowLoadingAds() = 0;
    virtual void ShowBottomBanner() = 0;
    // The banner goes while a dialog covers the game (the settings' privacy dialog)
    virtual void HideBanner() = 0;
    // An ad of `adId` (0 interstitial, 1 rewarded video) is loaded and can be shown now
    virtual bool IsAdReady(int adId) const = 0;
    // Opens the SDK's own mediation debugger (testers reach it from the debug menu)
    virtual void ShowDebugger() {}
    // A full-screen ad is on its way to the screen or on it; the back key is the ad's then
    virtual bool IsShowingFullScreenAd() const { return false; }
};

}  // namespace Helpers
