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
    m_rewardGraceTimer.Stop();
    m_placementName.clear();
    SetState(AppLovinState::Initialized);
}

void AdObject::SetState(AppLovinState state) {
    m_state = state;
    Engine::Log::Info(kTag, std::string(m_isRewarded ? "Rewarded_" : "Unrewarded_") + "AdObject[" +
                                std::to_string(m_adId) + "]: " + Data::Enums::AppLovinStateName(state));
}

void AdObject::Update() {
    if (m_closePending) {
        m_rewardGraceTimer.UpdateUnscaled();
        if (m_rewardGraceTimer.Elapsed()) RaiseClosed();
    }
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
        // Gone stale since it loaded: the reload StartShow began is shown in its turn, or the
        // caller would wait for ever
        if (!StartShow(m_placementName)) m_retryShowTimer.Start(RETRY_SHOW_TIME);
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

void AdObject::Ignore(const char* answer) {
    Engine::Log::Warning(kTag, std::string(m_isRewarded ? "Rewarded_" : "Unrewarded_") + "AdObject[" +
                                   std::to_string(m_adId) + "]: ignored " + answer + " while " +
                                   Data::Enums::AppLovinStateName(m_state));
}

void AdObject::OnLoaded() {
    if (m_state != AppLovinState::AdLoading) return Ignore("a load");
    SetState(AppLovinState::AdLoaded);
}

void AdObject::OnLoadFailed(const Sdk::AdErrorInfo& error) {
    if (m_state != AppLovinState::AdLoading) return Ignore("a failed load");
    SetState(AppLovinState::AdLoading);
    m_retryLoadTimer.Start(RETRY_LOAD_TIME);
    Engine::Log::Warning(kTag,
                         std::string(m_isRewarded ? "Failed to load rewarded ad" : "Failed to load interstitial ad") +
                             ". adUnitId: " + m_unitId + ", errorCode: " + std::to_string(error.code));
    EventManager::ProcessEventNow(BaseEvents::AppLovinInfoEvent(m_adId, AppLovinError::FailedToLoadAd));
}

void AdObject::OnDisplayed() {
    if (m_state != AppLovinState::AdShowPending) return Ignore("a display");
    SetState(AppLovinState::AdShowing);
    if (m_isRewarded) EventManager::ProcessEventNow(BaseEvents::AppLovinRewardedAdShownEvent(m_adId));
    else EventManager::ProcessEventNow(BaseEvents::AppLovinUnrewardedAdShownEvent(m_adId));
}

void AdObject::OnDisplayFailed(const Sdk::AdErrorInfo& error) {
    if (m_state != AppLovinState::AdShowPending) return Ignore("a failed display");
    SetState(AppLovinState::AdLoading);
    m_retryLoadTimer.Start(RETRY_LOAD_TIME);
    m_retryShowTimer.Start(RETRY_SHOW_TIME);
    Engine::Log::Warning(kTag, std::string(m_isRewarded ? "Failed to display rewarded ad"
                                                        : "Failed to display interstitial ad") +
                                   ". adUnitId: " + m_unitId + ", errorCode: " + std::to_string(error.code));
    EventManager::ProcessEventNow(BaseEvents::AppLovinInfoEvent(m_adId, AppLovinError::FailedToShowAd));
}

void AdObject::OnRewardedAdReceivedRewardEvent() {
    if (m_state != AppLovinState::AdShowPending && m_state != AppLovinState::AdShowing) return Ignore("a reward");
    m_resultWatched = true;
    if (m_closePending) RaiseClosed();
}

void AdObject::OnHidden() {
    // A second close, or one for a show that has ended, must not end the next show's wait
    if (m_closePending || (m_state != AppLovinState::AdShowPending && m_state != AppLovinState::AdShowing))
        return Ignore("a close");
    if (m_isRewarded && !m_resultWatched) {
        m_closePending = true;
        m_rewardGraceTimer.Start(REWARD_GRACE_TIME);
        return;
    }
    RaiseClosed();
}

void AdObject::RaiseClosed() {
    m_closePending = false;
    m_rewardGraceTimer.Stop();
    SetState(AppLovinState::Initialized);
    EventManager::ProcessEventNow(BaseEvents::AppLovinClosedAdEvent(m_adId, m_resultWatched, m_resultClicked));
}

}  // namespace Helpers
