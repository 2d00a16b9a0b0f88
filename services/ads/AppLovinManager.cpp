/*
 * Runs the full-screen ads and the banner from a state machine that moves on once per frame. SDK
 * callbacks are routed by unit id to the matching AdObject, and UpdateByState then polls the ads'
 * states, so the callbacks never change the manager's own state. ShowAd and ShowBanner likewise
 * only record a wish that a later Update carries out. The order is Configure, CreateOnStart, then
 * AllowLoadingAds; until the last one neither ads nor banner are requested. Paid impressions wait
 * in a queue until the Firebase app exists.
 */
#include "services/ads/AppLovinManager.h"

#include <map>
#include <regex>

#include "core/EventManager.h"
#include "core/events/AdEvents.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "services/IFirebase.h"

namespace Helpers {
namespace {

using Data::Enums::AppLovinState;
using Data::Enums::BannerAdEventType;

constexpr const char* kTag = "ADS";

std::string Seconds() { return std::to_string(Engine::Time::RealtimeSinceStartup()); }

// An ad that is about to show or already on screen is past its loading, so the AdLoading state
// does not wait for it.
bool IsLoadedOrBeyond(AppLovinState state) {
    return state == AppLovinState::AdLoaded || state == AppLovinState::AdShowPending ||
           state == AppLovinState::AdShowing;
}

}  // namespace

// The SDK set here has to stay the same after CreateOnStart, since OnDestroy removes the listener
// from whatever m_setup holds by then.
void AppLovinManager::Configure(Setup setup) { m_setup = std::move(setup); }

void AppLovinManager::CreateOnStart(IFirebase* firebase) {
    Sdk::IAdMediationSdk* sdk = m_setup.sdk;
    // The state stays Uninitialized on this path, which makes Update return at once and ShowAd and
    // IsAdReady answer false.
    if (!sdk) {
        Engine::Log::Error(kTag, "AppLovinManager: no ad-mediation SDK; ads stay off");
        return;
    }
    // A second call would add the listener again and replace ads that may be loading or on screen.
    if (m_state != AppLovinState::Uninitialized) return;
    const Data::Configs::AdsConfig& config = m_setup.config;
    m_adUnitIds = {config.AdIdInterstitial(), config.AdIdRewarded()};
    m_firebase = firebase;
    // The SDK's answers, the initialisation-finished one among them, reach the listener
    sdk->AddListener(this);
    // Lets OnDestroy skip the removal when the listener was never added.
    m_listening = true;
    sdk->SetSdkKey(config.AppLovinSdkKey());
    // Started in the background; the wrapper does not wait for it
    Engine::Task<void> started = sdk->InitializeAsync();
    (void)started;
    // Means only that the start was requested. The first load still waits in this state for
    // AllowLoadingAds.
    SetState(AppLovinState::Initialized);
    m_ads.clear();
    // The ads are looked up by index, so the push order must match the ids: interstitial at 0,
    // rewarded at 1.
    m_ads.push_back(std::make_unique<AdObject>(kInterstitialAdId, m_adUnitIds[0], false, *sdk, m_setup.mayRetryShow));
    m_ads.push_back(std::make_unique<AdObject>(kRewardedAdId, m_adUnitIds[1], true, *sdk, m_setup.mayRetryShow));
}

// The SDK outlives this object, so a listener left behind would be called after its destruction.
void AppLovinManager::OnDestroy() {
    if (m_listening && m_setup.sdk) m_setup.sdk->RemoveListener(this);
    m_listening = false;
}

void AppLovinManager::SetState(AppLovinState state) {
    m_state = state;
    Engine::Log::Info(kTag, "[" + Seconds() + "] AppLovinState: " + Data::Enums::AppLovinStateName(state));
}

// Used for the first load and after each show that ended; it asks both ads, not just the one that
// was shown.
void AppLovinManager::StartLoading() {
    SetState(AppLovinState::AdLoading);
    for (auto& ad : m_ads) ad->StartLoad();
}

// Keeps a single request and starts nothing itself. If ad 0 has been accepted and is not yet on
// screen, a call for ad 1 returns false; the slot is free again once m_requestedAdId is back at
// -1.
bool AppLovinManager::ShowAd(int adId, const std::string& placementName) {
    SW_ASSERT(!placementName.empty(), "ShowAd needs a placement name");
    // AdLoading is not refused here: an ad that is ready can be requested while the other one
    // loads, and its show begins once both are loaded.
    if (m_state == AppLovinState::Uninitialized || m_state == AppLovinState::AdShowPending ||
        m_state == AppLovinState::AdShowing)
        return false;
    if (m_requestedAdId != -1) return false;
    if (!IsAdReady(adId)) return false;
    m_requestedPlacementName = placementName;
    m_requestedAdId = adId;
    Engine::Log::Info(kTag, "[" + Seconds() + "] START ShowAd");
    return true;
}

bool AppLovinManager::IsAdReady(int adId) const {
    // The sign is tested before the cast, since -1 as size_t would become a huge index. With two
    // ads, ids 0 and 1 pass and 2 is refused.
    if (m_state == AppLovinState::Uninitialized || adId < 0 || size_t(adId) >= m_ads.size()) return false;
    return m_ads[size_t(adId)]->IsReady();
}

// An unknown id answers Uninitialized, which AdWatcher::IsAdLoaded takes as not loaded.
AppLovinState AppLovinManager::GetStateForAd(int adId) const {
    if (m_state == AppLovinState::Uninitialized || adId < 0 || size_t(adId) >= m_ads.size())
        return AppLovinState::Uninitialized;
    return m_ads[size_t(adId)]->State();
}

void AppLovinManager::ShowBanner(Data::Enums::BannerAdPosition position) {
    // While a banner is wanted, further calls change nothing, the position included; HideBanner
    // has to come first.
    if (m_isShowingBanner) return;
    const std::string& unitId = m_setup.config.AdIdBanner();
    if (unitId.empty()) return;
    m_isShowingBanner = true;
    // Removes whitespace anywhere in the id, so " ab c" becomes "abc". The result is the id used
    // to create, show and hide the banner.
    m_bannerAdUnitId = std::regex_replace(unitId, std::regex("\\s+"), "");
    m_bannerPosition = position;
}

// Answers yes whenever the consent state can't be settled: offline, without an SDK, or while the
// state is Unknown. An empty hasInternet hook skips the offline test.
bool AppLovinManager::ShouldShowPrivacyPolicy() const {
    if (m_setup.hasInternet && !m_setup.hasInternet()) return true;
    if (!m_setup.sdk) return true;
    Sdk::ConsentDialogState state = m_setup.sdk->Configuration().consentDialogState;
    return state == Sdk::ConsentDialogState::Applies || state == Sdk::ConsentDialogState::Unknown;
}

void AppLovinManager::ShowDebugger() {
    if (m_setup.sdk) m_setup.sdk->ShowMediationDebugger();
}

void AppLovinManager::Update() {
    if (m_state == AppLovinState::Uninitialized) return;
    SendRevenueReports();
    // The ads advance before UpdateByState reads them, so a change they make is seen in the same
    // frame.
    for (auto& ad : m_ads) ad->Update();
    if (m_loadingAdsAllowed) UpdateBanner();
    UpdateByState();
}

// Brings the SDK's banner in line with the wish: m_isShowingBanner is what callers want,
// m_bannerActive what was last asked of the SDK. A ShowBanner and HideBanner between two frames
// cancel out without an SDK call.
void AppLovinManager::UpdateBanner() {
    // No null test is needed, as the state leaves Uninitialized only after CreateOnStart has found
    // an SDK.
    Sdk::IAdMediationSdk& sdk = *m_setup.sdk;
    if (!m_isShowingBanner) {
        if (m_bannerActive) {
            sdk.HideBanner(m_bannerAdUnitId);
            m_bannerActive = false;
        }
        return;
    }
    if (m_bannerActive) return;
    if (!m_hasCreatedBanner) {
        // Created once per run, always at the bottom centre; afterwards only shown and hidden
        sdk.CreateBanner(m_bannerAdUnitId);
        sdk.SetBannerBackgroundColor(m_bannerAdUnitId, 0.0f, 0.0f, 0.0f, 1.0f);
        sdk.SetBannerPlacement(m_bannerAdUnitId, "main_screen");
        m_hasCreatedBanner = true;
    }
    // Set at each show, so it also replaces the placement given at creation.
    sdk.SetBannerPlacement(m_bannerAdUnitId, "banner");
    sdk.ShowBanner(m_bannerAdUnitId);
    m_bannerActive = true;
}

// Normal path: Initialized, AdLoading, AdLoaded, AdShowPending, AdShowing and back to AdLoading.
// Each call makes at most one of these steps.
void AppLovinManager::UpdateByState() {
    switch (m_state) {
        case AppLovinState::Uninitialized: return;
        case AppLovinState::Initialized:
            if (m_loadingAdsAllowed) StartLoading();
            return;
        case AppLovinState::AdLoading: {
            // A requested ad that is loaded still waits for the other one
            for (auto& ad : m_ads)
                if (!IsLoadedOrBeyond(ad->State())) return;
            SetState(AppLovinState::AdLoaded);
            return;
        }
        case AppLovinState::AdLoaded: {
            // With no request pending, the manager rests in this state with both ads loaded.
            if (m_requestedAdId == -1) return;
            std::string id = std::to_string(m_requestedAdId);
            if (m_ads[size_t(m_requestedAdId)]->StartShow(m_requestedPlacementName)) {
                Engine::Log::Info(kTag, "AppLovinManager: StartShow: requestedAdId: " + id + " SUCCESS");
                m_showingAdId = m_requestedAdId;
                SetState(AppLovinState::AdShowPending);
                // The ad has been given the name by now. m_requestedAdId stays set until the ad is
                // on screen or the attempt ends.
                m_requestedPlacementName.clear();
            } else {
                Engine::Log::Info(kTag, "AppLovinManager: StartShow: requestedAdId: " + id +
                                            " NOT READY YET, RETRYING TO LOAD ...");
                // The request and its placement are kept, so the show is tried again as soon as
                // both ads count as loaded. StartLoad is not called here.
                SetState(AppLovinState::AdLoading);
            }
            return;
        }
        case AppLovinState::AdShowPending: {
            AppLovinState showing = m_ads[size_t(m_showingAdId)]->State();
            // Loading and loaded still count as pending, because an ad that failed to display may
            // be reloaded and shown again without a new request.
            if (showing == AppLovinState::AdLoading || showing == AppLovinState::AdLoaded ||
                showing == AppLovinState::AdShowPending)
                return;
            if (showing == AppLovinState::AdShowing) {
                SetState(AppLovinState::AdShowing);
                // The request slot can be freed now, since ShowAd refuses by the AdShowing state
                // instead. m_showingAdId stays, as that state polls the ad through it.
                m_requestedAdId = -1;
                m_requestedPlacementName.clear();
                return;
            }
            // Hidden or reset before it was ever reported on screen
            m_requestedAdId = -1;
            m_showingAdId = -1;
            m_requestedPlacementName.clear();
            StartLoading();
            return;
        }
        case AppLovinState::AdShowing:
            // The end of the show is noticed by polling: once the ad reports another state, both
            // ads are asked to load for the next round.
            if (m_ads[size_t(m_showingAdId)]->State() == AppLovinState::AdShowing) return;
            SW_ASSERT(m_ads[size_t(m_showingAdId)]->State() == AppLovinState::Initialized,
                      "a shown ad leaves the screen for Initialized");
            m_showingAdId = -1;
            StartLoading();
            return;
    }
}

// Reports stay queued in order of arrival while Firebase is absent or its app is not there yet,
// then all go out in one frame.
void AppLovinManager::SendRevenueReports() {
    if (!m_firebase || !m_firebase->FirebaseApp()) return;
    while (!m_adRevenueEvents.empty()) {
        // Taken off the queue before it is reported, so an impression added during Report can't
        // disturb the entry in hand.
        AdRevenueEventData data = std::move(m_adRevenueEvents.front());
        m_adRevenueEvents.pop_front();
        Report(data);
    }
}

void AppLovinManager::Report(const AdRevenueEventData& data) {
    const Sdk::AdInfo& info = data.adInfo;
    // Negative revenue is dropped, while zero is still reported: 0.0 passes and -1.0 does not.
    if (info.revenue < 0.0) return;
    AdRevenueReport report;
    report.revenue = info.revenue;
    // Read when the report is sent, not when the impression was paid, so a country code that
    // arrived in between is used.
    report.countryCode = m_setup.sdk->Configuration().countryCode;
    report.networkName = info.networkName;
    report.adFormat = info.adFormat;
    report.adUnitIdentifier = info.adUnitIdentifier;
    report.placement = info.placement;
    // The country and the unit id each go in under two keys, so a change to either value has to
    // keep both entries in step.
    report.additionalParameters = {{"adUnitIdentifier", info.adUnitIdentifier},
                                   {"location", report.countryCode},
                                   {"networkName", info.networkName},
                                   {"country", report.countryCode},
                                   {"ad_unit", info.adUnitIdentifier},
                                   {"ad_type", info.adFormat},
                                   {"placement", info.placement}};
    if (m_setup.attribution) {
        // The map sorts by key, so the order listed above survives only in the report handed to
        // reportRevenue.
        std::map<std::string, std::string> parameters(report.additionalParameters.begin(),
                                                      report.additionalParameters.end());
        m_setup.attribution->LogAdRevenue({report.networkName, kMediationNetwork, report.currency, report.revenue},
                                          parameters);
    }
    if (m_setup.analytics) {
        // One impression is logged as two events with the same revenue under "value", so adding
        // both up would count it twice.
        nlohmann::ordered_json purchase = {{"adUnitIdentifier", report.adUnitIdentifier},
                                           {"currency", report.currency},
                                           {"networkName", report.networkName},
                                           {"value", report.revenue},
                                           {"location", report.countryCode}};
        m_setup.analytics->LogEvent(kPurchaseEvent, purchase);
        nlohmann::ordered_json impression = {{"ad_platform", kAdPlatform},   {"ad_source", report.networkName},
                                             {"ad_format", report.adFormat}, {"ad_unit_name", report.adUnitIdentifier},
                                             {"currency", report.currency},  {"value", report.revenue}};
        m_setup.analytics->LogEvent(kAdImpressionEvent, impression);
    }
    // Runs even when both SDK pointers are null.
    if (m_setup.reportRevenue) m_setup.reportRevenue(report);
}

// Gives null for an unknown unit id, which is why each callback below tests the result. If both
// ads had the same id, the interstitial would be found first.
AdObject* AppLovinManager::FindAd(const std::string& adUnitId) {
    for (auto& ad : m_ads) {
        if (ad->UnitID() == adUnitId) {
            Engine::Log::Info(kTag,
                              "Found ad type: " + std::to_string(ad->AdId()) + " by adUnitID: '" + adUnitId + "'");
            return ad.get();
        }
    }
    std::string known;
    for (auto& ad : m_ads) known += " '" + ad->UnitID() + "', ";
    Engine::Log::Error(kTag, "AdObject not found for adUnitId: '" + adUnitId + "' | m_ads = [" + known + "]");
    return nullptr;
}

void AppLovinManager::OnSdkInitialized(const Sdk::AdSdkConfiguration& configuration) {
    // The configuration is copied into shared ownership, so listeners can hold it beyond this
    // callback's reference.
    EventManager::ProcessEventNow(
        BaseEvents::AppLovinInitEvent(std::make_shared<const Sdk::AdSdkConfiguration>(configuration)));
}

// Like the callbacks below, it only informs the ad; the manager's state follows when Update next
// polls it.
void AppLovinManager::OnInterstitialLoaded(const std::string& unitId, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnInterstitialLoadedEvent();
}
void AppLovinManager::OnInterstitialLoadFailed(const std::string& unitId, const Sdk::AdErrorInfo& error) {
    if (AdObject* ad = FindAd(unitId)) ad->OnInterstitialLoadFailedEvent(error);
}
void AppLovinManager::OnInterstitialDisplayed(const std::string& unitId, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnInterstitialDisplayedEvent();
}
void AppLovinManager::OnInterstitialDisplayFailed(const std::string& unitId, const Sdk::AdErrorInfo& error,
                                                  const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnInterstitialFailedToDisplayedEvent(error);
}
void AppLovinManager::OnInterstitialClicked(const std::string& unitId, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnInterstitialClickedEvent();
}
void AppLovinManager::OnInterstitialHidden(const std::string& unitId, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnInterstitialHiddenEvent();
}
void AppLovinManager::OnRewardedAdLoaded(const std::string& unitId, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnRewardedAdLoadedEvent();
}
void AppLovinManager::OnRewardedAdLoadFailed(const std::string& unitId, const Sdk::AdErrorInfo& error) {
    if (AdObject* ad = FindAd(unitId)) ad->OnRewardedAdLoadFailedEvent(error);
}
void AppLovinManager::OnRewardedAdDisplayed(const std::string& unitId, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnRewardedAdDisplayedEvent();
}
void AppLovinManager::OnRewardedAdDisplayFailed(const std::string& unitId, const Sdk::AdErrorInfo& error,
                                                const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnRewardedAdFailedToDisplayEvent(error);
}
void AppLovinManager::OnRewardedAdClicked(const std::string& unitId, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnRewardedAdClickedEvent();
}
// Only the fact that a reward was earned is passed on; the SDK's reward details are not used.
void AppLovinManager::OnRewardedAdReceivedReward(const std::string& unitId, const Sdk::AdReward&, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnRewardedAdReceivedRewardEvent();
}
void AppLovinManager::OnRewardedAdHidden(const std::string& unitId, const Sdk::AdInfo&) {
    if (AdObject* ad = FindAd(unitId)) ad->OnRewardedAdHiddenEvent();
}

// The banner has no AdObject, so its callbacks skip FindAd and go straight to the bus without the
// unit id.
void AppLovinManager::OnBannerLoaded(const std::string&, const Sdk::AdInfo&) {
    EventManager::ProcessEventNow(BaseEvents::AppLovinBannerAdEvent(BannerAdEventType::Loaded));
}
void AppLovinManager::OnBannerLoadFailed(const std::string&, const Sdk::AdErrorInfo&) {
    EventManager::ProcessEventNow(BaseEvents::AppLovinBannerAdEvent(BannerAdEventType::FailedToLoad));
}
void AppLovinManager::OnBannerClicked(const std::string&, const Sdk::AdInfo&) {
    EventManager::ProcessEventNow(BaseEvents::AppLovinBannerAdEvent(BannerAdEventType::Clicked));
}

void AppLovinManager::OnAdRevenuePaid(const std::string& unitId, const Sdk::AdInfo& adInfo) {
    // Stored as a copy, since the SDK's references need not outlive the callback and the report
    // may be sent many frames later.
    m_adRevenueEvents.push_back({unitId, adInfo});
}

}  // namespace Helpers
