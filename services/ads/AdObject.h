#pragma once

#include <functional>
#include <string>

#include "core/Timer.h"
#include "core/data/AdEnums.h"

namespace Sdk {
class IAdMediationSdk;
struct AdErrorInfo;
}  // namespace Sdk

namespace Helpers {

// One full-screen ad unit: keeps it loaded, retries failed loads and displays on short timers
// and reports its changes on the event bus. Owned by the ad-mediation manager
class AdObject {
public:
    static constexpr float RETRY_LOAD_TIME = 0.1f;
    static constexpr float RETRY_SHOW_TIME = 0.1f;
    // How long a rewarded video closed without its reward waits for one arriving late, as
    // some networks send the reward just after the close
    static constexpr float REWARD_GRACE_TIME = 0.5f;

    // `sdk` outlives the object; `mayRetryShow` tells whether a failed display may be shown
    // again now (a level exists and is not being played); without it the retry never waits
    AdObject(int adId, std::string unitId, bool isRewarded, Sdk::IAdMediationSdk& sdk,
             std::function<bool()> mayRetryShow);

    int AdId() const { return m_adId; }
    const std::string& UnitID() const { return m_unitId; }
    bool IsRewarded() const { return m_isRewarded; }
    Data::Enums::AppLovinState State() const { return m_state; }

    // Per frame, from the manager
    void Update();
    bool IsReady() const;
    void StartLoad();
    // False when the ad was not ready: it is reloaded instead
    bool StartShow(const std::string& placementName);

    void OnInterstitialLoadedEvent() { OnLoaded(); }
    void OnInterstitialLoadFailedEvent(const Sdk::AdErrorInfo& error) { OnLoadFailed(error); }
    void OnInterstitialDisplayedEvent() { OnDisplayed(); }
    void OnInterstitialFailedToDisplayedEvent(const Sdk::AdErrorInfo& error) { OnDisplayFailed(error); }
    void OnInterstitialHiddenEvent() { OnHidden(); }
    void OnInterstitialClickedEvent() { m_resultClicked = true; }
    void OnRewardedAdLoadedEvent() { OnLoaded(); }
    void OnRewardedAdLoadFailedEvent(const Sdk::AdErrorInfo& error) { OnLoadFailed(error); }
    void OnRewardedAdDisplayedEvent() { OnDisplayed(); }
    void OnRewardedAdClickedEvent() { m_resultClicked = true; }
    void OnRewardedAdReceivedRewardEvent();
    void OnRewardedAdHiddenEvent() { OnHidden(); }
    void OnRewardedAdFailedToDisplayEvent(const Sdk::AdErrorInfo& error) { OnDisplayFailed(error); }

private:
    void SetState(Data::Enums::AppLovinState state);
    void RequestLoad();
    void OnLoaded();
    void OnLoadFailed(const Sdk::AdErrorInfo& error);
    void OnDisplayed();
    void OnDisplayFailed(const Sdk::AdErrorInfo& error);
    void OnHidden();
    void RaiseClosed();
    // An answer that does not fit the state (a duplicate, or one for a show long gone)
    void Ignore(const char* answer);

    int m_adId;
    std::string m_unitId;
    bool m_isRewarded;
    Sdk::IAdMediationSdk& m_sdk;
    std::function<bool()> m_mayRetryShow;
    Data::Enums::AppLovinState m_state = Data::Enums::AppLovinState::Uninitialized;
    Timer m_retryLoadTimer;
    Timer m_retryShowTimer;
    Timer m_rewardGraceTimer;
    bool m_closePending = false;
    std::string m_placementName;
    bool m_resultClicked = false;
    bool m_resultWatched = false;
};

}  // namespace Helpers
