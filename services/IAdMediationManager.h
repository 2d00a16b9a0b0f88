#pragma once

namespace Helpers {

class IFirebase;

// The ad-mediation wrapper, as the boot starts it
class IAdMediationManager {
public:
    virtual ~IAdMediationManager() = default;

    // Starts the SDK and creates the interstitial and rewarded ad objects; once per run
    virtual void CreateOnStart(IFirebase* firebase) = 0;
};

}  // namespace Helpers
