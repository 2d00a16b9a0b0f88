#include "services/ads/AdObject.h"

#include "core/EventManager.h"
#include "core/events/AdEvents.h"
#include "engine/platform/Log.h"
#include "sdk/IAdMediationSdk.h"

namespace Helpers {
namespace {

using Data::Enums::AppLovinError;
using Data::Enums::AppLovinState;

constexpr const char* kTag = "ADS";

}  // namespace

AdObject::AdObject(int adId, std::string unitId, bool isRewarded, Sdk::IAdMediationSdk& sdk,
                   std::function<bool()> mayRetryShow)
    : m_adId(adId),
      m_unitId(std::move(unitId)),
      m_isRewarded(isRewarded),
      m_sdk(sdk),
      m_mayRetryShow(std::move(mayRetryShow)) {
    m_retryLoadTimer.Stop();
    m_retryShowTimer.Stop();
    m_placementName.clear();
    SetState(AppLovinState::Initialized);
}

void AdObject::SetState(AppLovinState state) {
    m_state = state;
    Engine::Log::Info(kTag, std::string(m_isRewarded ? "Rewarded_" : "Unrewarded_") + "AdObject[" +
                                std::to_string(m_adId) + "]: " + Data::Enums::AppLovinStateName(state));
}

void AdObject::Update() {
    m_retryLoadTimer.UpdateUnscaled();
    if (m_retryLoadTimer.Elapsed()) {
        Engine::Log::Info(kTag, "AppLovinManager: retry loading");
        m_retryLoadTimer.Stop();
        RequestLoad();
    }
    // The show delay only runs while a reloaded ad waits
    if (m_retryLoadTimer.State() == TimerState::Disabled && m_state == AppLovinState::AdLoaded)
        m_retryShowTimer.UpdateUnscaled();
    if (m_retryShowTimer.Elapsed() && (!m_mayRetryShow || m_mayRetryShow())) {
        Engine::Log::Info(kTag, "AppLovinManager: retry showing");
        m_retryShowTimer.Stop();
        StartShow(m_placementName);
    }
}

bool AdObject::IsReady() const {
    return m_isRewarded ? m_sdk.IsRewardedAdReady(m_unitId) : m_sdk.IsInterstitialReady(m_unitId);
}

void AdObject::StartLoad() {
    if (m_unitId.empty() || m_state != AppLovinState::Initialized) return;
    SetState(AppLovinState::AdLoading);
    RequestLoad();
}

void AdObject::RequestLoad() {
    if (m_isRewarded) m_sdk.LoadRewardedAd(m_unitId);
    else m_sdk.LoadInterstitial(m_unitId);
}

bool AdObject::StartShow(const std::string& placementName) {
    m_placementName = placementName;
    m_resultClicked = false;
    m_resultWatched = !m_isRewarded;
    if (!IsReady()) {
        SetState(AppLovinState::Initialized);
        StartLoad();
        return false;
    }
    SetState(AppLovinState::AdShowPending);
    EventManager::ProcessEventNow(BaseEvents::AppLovinStartShowAdEvent(m_adId, m_isRewarded, m_placementName));
    if (m_isRewarded) m_sdk.ShowRewardedAd(m_unitId, "rewarded", "");
    else m_sdk.ShowInterstitial(m_unitId, "interstitial", "");
    return true;
}

void AdObject::OnLoaded() { SetState(AppLovinState::AdLoaded); }

void AdObject::OnLoadFailed(const Sdk::AdErrorInfo& error) {
    SetState(AppLovinState::AdLoading);
    m_retryLoadTimer.Start(RETRY_LOAD_TIME);
    Engine::Log::Warning(kTag,
                         std::string(m_isRewarded ? "Failed to load rewarded ad" : "Failed to load interstitial ad") +
                             ". adUnitId: " + m_unitId + ", errorCode: " + std::to_string(error.code));
    EventManager::ProcessEventNow(BaseEvents::AppLovinInfoEvent(m_adId, AppLovinError::FailedToLoadAd));
}

void AdObject::OnDisplayed() {
    SetState(AppLovinState::AdShowing);
    if (m_isRewarded) EventManager::ProcessEventNow(BaseEvents::AppLovinRewardedAdShownEvent(m_adId));
    else EventManager::ProcessEventNow(BaseEvents::AppLovinUnrewardedAdShownEvent(m_adId));
}

void AdObject::OnDisplayFailed(const Sdk::AdErrorInfo& error) {
    SetState(AppLovinState::AdLoading);
    m_retryLoadTimer.Start(RETRY_LOAD_TIME);
    m_retryShowTimer.Start(RETRY_SHOW_TIME);
    Engine::Log::Warning(kTag, std::string(m_isRewarded ? "Failed to display rewarded ad"
                                                        : "Failed to display interstitial ad") +
                                   ". adUnitId: " + m_unitId + ", errorCode: " + std::to_string(error.code));
    EventManager::ProcessEventNow(BaseEvents::AppLovinInfoEvent(m_adId, AppLovinError::FailedToShowAd));
}

void AdObject::OnRewardedAdReceivedRewardEvent() { m_resultWatched = true; }

void AdObject::OnHidden() {
    SetState(AppLovinState::Initialized);
    EventManager::ProcessEventNow(BaseEvents::AppLovinClosedAdEvent(m_adId, m_resultWatched, m_resultClicked));
}

}  // namespace Helpers
