#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/AdsConfig.h"
#include "core/data/AdEnums.h"
#include "engine/core/Behaviour.h"
#include "sdk/IAdMediationSdk.h"
#include "sdk/IAnalyticsSdk.h"
#include "sdk/IAttributionSdk.h"
#include "services/IAdMediationManager.h"
#include "services/ads/AdObject.h"

namespace Helpers {

class IFirebase;

// What one paid impression reports to the install-attribution and analytics SDKs
struct AdRevenueReport {
    double revenue = 0.0;
    std::string currency = "USD";
    std::string countryCode;
    std::string networkName;
    std::string adFormat;
    std::string adUnitIdentifier;
    std::string placement;
    // The attribution SDK's additional parameters, in the order they are sent
    std::vector<std::pair<std::string, std::string>> additionalParameters;
};

// The wrapper around the ad-mediation SDK: keeps one interstitial (ad id 0) and one rewarded
// video (ad id 1) loaded, shows them when asked, keeps the banner as wanted, raises the ad
// events on the bus and forwards ad revenue once the analytics SDK is ready
class AppLovinManager final : public Engine::Behaviour, public IAdMediationManager, private Sdk::IAdMediationListener {
public:
    static constexpr int kInterstitialAdId = 0;
    static constexpr int kRewardedAdId = 1;
    // The attribution SDK's name for this mediation SDK, and this SDK's name as an ad platform
    static constexpr const char* kMediationNetwork = "AppLovin";
    static constexpr const char* kAdPlatform = "AppLovin";
    // The analytics SDK's predefined events a paid impression is logged as
    static constexpr const char* kPurchaseEvent = "purchase";
    static constexpr const char* kAdImpressionEvent = "ad_impression";

    struct AdRevenueEventData {
        std::string adUnitId;
        Sdk::AdInfo adInfo;
    };

    // What the manager works with, handed over before CreateOnStart; the SDK outlives it
    struct Setup {
        Sdk::IAdMediationSdk* sdk = nullptr;
        Data::Configs::AdsConfig config;
        // A level exists and is not being played, so a failed display may be shown again
        std::function<bool()> mayRetryShow;
        std::function<bool()> hasInternet;
        // Where paid impressions are reported; either may be null
        Sdk::IAttributionSdk* attribution = nullptr;
        Sdk::IAnalyticsSdk* analytics = nullptr;
        // Told of every report as well
        std::function<void(const AdRevenueReport&)> reportRevenue;
    };
    void Configure(Setup setup);

    void CreateOnStart(IFirebase* firebase) override;
    // Once the user's consent decision is known; nothing loads before
    void AllowLoadingAds() override { m_loadingAdsAllowed = true; }
    void ShowBottomBanner() override { ShowBanner(Data::Enums::BannerAdPosition::Bottom); }
    // True when the request was accepted; the show starts on a later frame
    bool ShowAd(int adId, const std::string& placementName);
    bool IsAdReady(int adId) const override;
    bool IsShowingFullScreenAd() const override {
        return m_state == Data::Enums::AppLovinState::AdShowPending || m_state == Data::Enums::AppLovinState::AdShowing;
    }
    Data::Enums::AppLovinState GetStateForAd(int adId) const;
    void ShowBanner(Data::Enums::BannerAdPosition position);
    void HideBanner() override { m_isShowingBanner = false; }
    bool ShouldShowPrivacyPolicy() const;
    void ShowDebugger() override;

    Data::Enums::AppLovinState State() const { return m_state; }
    bool IsShowingBanner() const { return m_isShowingBanner; }
    Data::Enums::BannerAdPosition BannerPosition() const { return m_bannerPosition; }
    size_t PendingRevenueReports() const { return m_adRevenueEvents.size(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(Data::Enums::AppLovinState state);
    void StartLoading();
    void UpdateBanner();
    void UpdateByState();
    void SendRevenueReports();
    void Report(const AdRevenueEventData& data);
    AdObject* FindAd(const std::string& adUnitId);

    void OnSdkInitialized(const Sdk::AdSdkConfiguration& configuration) override;
    void OnInterstitialLoaded(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnInterstitialLoadFailed(const std::string& unitId, const Sdk::AdErrorInfo& error) override;
    void OnInterstitialDisplayed(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnInterstitialDisplayFailed(const std::string& unitId, const Sdk::AdErrorInfo& error,
                                     const Sdk::AdInfo&) override;
    void OnInterstitialClicked(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnInterstitialHidden(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnRewardedAdLoaded(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnRewardedAdLoadFailed(const std::string& unitId, const Sdk::AdErrorInfo& error) override;
    void OnRewardedAdDisplayed(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnRewardedAdDisplayFailed(const std::string& unitId, const Sdk::AdErrorInfo& error,
                                   const Sdk::AdInfo&) override;
    void OnRewardedAdClicked(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnRewardedAdReceivedReward(const std::string& unitId, const Sdk::AdReward&, const Sdk::AdInfo&) override;
    void OnRewardedAdHidden(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnBannerLoaded(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnBannerLoadFailed(const std::string& unitId, const Sdk::AdErrorInfo&) override;
    void OnBannerClicked(const std::string& unitId, const Sdk::AdInfo&) override;
    void OnAdRevenuePaid(const std::string& unitId, const Sdk::AdInfo& adInfo) override;

    Setup m_setup;
    Data::Enums::AppLovinState m_state = Data::Enums::AppLovinState::Uninitialized;
    int m_requestedAdId = -1;
    int m_showingAdId = -1;
    std::string m_requestedPlacementName;
    std::vector<std::unique_ptr<AdObject>> m_ads;
    std::array<std::string, 2> m_adUnitIds;
    bool m_bannerActive = false;
    bool m_hasCreatedBanner = false;
    std::string m_bannerAdUnitId;
    Data::Enums::BannerAdPosition m_bannerPosition = Data::Enums::BannerAdPosition::Bottom;
    bool m_loadingAdsAllowed = false;
    bool m_isShowingBanner = false;
    IFirebase* m_firebase = nullptr;
    std::deque<AdRevenueEventData> m_adRevenueEvents;
    bool m_listening = false;
};

}  // namespace Helpers
