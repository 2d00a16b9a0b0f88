#pragma once

#include <string>

#include "engine/routine/Task.h"

namespace Sdk {

// Whether the SDK's own consent dialog applies to the user, as the SDK's configuration tells
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

// What the SDK learnt while starting
struct AdSdkConfiguration {
    // Two-letter country code of the user, upper case
    std::string countryCode;
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

// The impression an answer is about
struct AdInfo {
    std::string adUnitIdentifier;
    // "INTER", "REWARDED" or "BANNER"
    std::string adFormat;
    std::string networkName;
    std::string placement;
    // US dollars paid for the impression; -1 until paid or when the network does not tell
    double revenue = -1.0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The SDK's error codes
namespace AdErrorCode {
constexpr int NoFill = 204;
constexpr int NetworkError = -1000;
constexpr int InternalError = -5001;
constexpr int FullscreenAdAlreadyShowing = -23;
constexpr int FullscreenAdNotReady = -24;
}  // namespace AdErrorCode

// Everything the SDK answers, always later and on the main thread, never inside the call that
// asked. The first argument names the ad unit the answer is about
class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;

    virtual void OnSdkInitialized(const AdSdkConfiguration&) {}

    virtual void OnInterstitialLoaded(const std::string&, const AdInfo&) {}
    virtual void OnInterstitialLoadFailed(const std::string&, const AdErrorInfo&) {}
    virtual void OnInterstitialDisplayed(const std::string&, const AdInfo&) {}
    virtual void OnInterstitialDisplayFailed(const std::string&, const AdErrorInfo&, const AdInfo&) {}
    virtual void OnInterstitialClicked(const std::string&, const AdInfo&) {}
    virtual void OnInterstitialHidden(const std::string&, const AdInfo&) {}

    virtual void OnRewardedAdLoaded(const std::string&, const AdInfo&) {}
    virtual void OnRewardedAdLoadFailed(const std::string&, const AdErrorInfo&) {}
    virtual void OnRewardedAdDisplayed(const std::string&, const AdInfo&) {}
    virtual void OnRewardedAdDisplayFailed(const std::string&, const AdErrorInfo&, const AdInfo&) {}
    virtual void OnRewardedAdClicked(const std::string&, const AdInfo&) {}
    // Only when the video played to its end, before the hidden answer
    virtual void OnRewardedAdReceivedReward(const std::string&, const AdReward&, const AdInfo&) {}
    virtual void OnRewardedAdHidden(const std::string&, const AdInfo&) {}

    virtual void OnBannerLoaded(const std::string&, const AdInfo&) {}
    virtual void OnBannerLoadFailed(const std::string&, const AdErrorInfo&) {}
    virtual void OnBannerClicked(const std::string&, const AdInfo&) {}

    // Once per paid impression, whatever the format
    virtual void OnAdRevenuePaid(const std::string&, const AdInfo&) {}
};

// The ad-mediation SDK: starting it, loading and showing interstitials and rewarded videos,
// and the banner
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    // Finishes on the main thread once the SDK is ready; fails when it could not start
    virtual Engine::Task<void> InitializeAsync() = 0;
    virtual bool IsInitialized() const = 0;
    // The account key; kept, never logged
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // The installation's id, reported with every ad request
    virtual void SetUserId(const std::string& userId) = 0;
    virtual const std::string& UserId() const = 0;
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    // Empty before the SDK has started
    virtual const AdSdkConfiguration& Configuration() const = 0;

    // Not owned; answers go to every listener added, in the order added
    virtual void AddListener(IAdMediationListener* listener) = 0;
    virtual void RemoveListener(IAdMediationListener* listener) = 0;

    // Each load answers exactly once, later: loaded or load failed
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Answers displayed or display failed; after displayed, hidden once the ad is closed
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    // The banner view, created hidden at the bottom centre
    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) = 0;
    virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void ShowMediationDebugger() = 0;
};

}  // namespace Sdk
