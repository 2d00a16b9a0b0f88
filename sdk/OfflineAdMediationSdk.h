#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/IAdMediationSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

// The ad network in its test mode: clearly marked test ads that fill, lag, fail and pay as
// "sdk-offline.json" tells. A full-screen ad plays for its length on the real-time clock and
// closes itself at its end, unless whoever draws it takes the closing over
class OfflineAdMediationSdk final : public IAdMediationSdk {
public:
    // A full-screen ad on screen, for whoever draws it
    struct ShowingAd {
        std::string adUnitId;
        bool rewarded = false;
        AdInfo info;
        double displayedAt = 0.0;
        float lengthSeconds = 0.0f;
        bool ended = false;
    };

    explicit OfflineAdMediationSdk(OfflineBehaviour behaviour = {}, OfflineAdNetwork network = {});
    // One whose network answers every load and show with the next frame (the rest of `network`
    // as given), for tests and tools that step through ads frame by frame
    static std::unique_ptr<OfflineAdMediationSdk> WithoutLatency(OfflineAdNetwork network = {});

    Engine::Task<void> InitializeAsync() override;
    bool IsInitialized() const override { return m_initialized; }
    void SetSdkKey(const std::string& sdkKey) override { m_sdkKey = sdkKey; }
    void SetUserId(const std::string& userId) override { m_userId = userId; }
    const std::string& UserId() const override { return m_userId; }
    void SetHasUserConsent(bool hasConsent) override { m_hasUserConsent = hasConsent; }
    const AdSdkConfiguration& Configuration() const override { return m_configuration; }
    void AddListener(IAdMediationListener* listener) override;
    void RemoveListener(IAdMediationListener* listener) override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, false); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, true); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(adUnitId, false); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(adUnitId, true); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string&) override {
        Show(adUnitId, placement, false);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string&) override {
        Show(adUnitId, placement, true);
    }

    void CreateBanner(const std::string& adUnitId) override;
    void SetBannerBackgroundColor(const std::string&, float, float, float, float) override {}
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void ShowMediationDebugger() override;

    // The full-screen ad on screen, if any
    const std::optional<ShowingAd>& Showing() const { return m_showing; }
    // The player clicked the ad on screen
    void Click();
    // The player closed the ad on screen; a rewarded video closed before its end gives nothing
    void Close();
    // False while something on screen closes ads for the player
    void SetClosesByItself(bool closes) { m_closesByItself = closes; }
    // Every loaded ad goes stale, as real ones do after a few hours; each must be loaded again
    void ExpireLoadedAds() {
        for (auto& [unitId, unit] : m_units) unit.ready = false;
    }
    bool IsBannerVisible() const { return m_banner.created && m_banner.visible; }
    // Loaded as well as wanted: there is a banner to draw
    bool IsBannerShowing() const { return IsBannerVisible() && m_banner.loaded; }
    const std::string& BannerPlacement() const { return m_banner.placement; }
    // The mediation debugger: open from ShowMediationDebugger until closed
    bool IsDebuggerOpen() const { return m_debuggerOpen; }
    void CloseDebugger() { m_debuggerOpen = false; }
    // What the debugger lists: the SDK's state, then one line per ad unit in name order
    std::vector<std::string> DebuggerLines() const;
    bool HasSdkKey() const { return !m_sdkKey.empty(); }
    bool HasUserConsent() const { return m_hasUserConsent; }

private:
    struct Unit {
        bool rewarded = false;
        bool ready = false;
        bool loading = false;
        int loads = 0;
        int failedLoads = 0;
        AdInfo info;
    };
    struct Banner {
        bool created = false;
        bool loaded = false;
        bool visible = false;
        bool paidWhileVisible = false;
        std::string adUnitId;
        std::string placement;
    };

    void Load(const std::string& adUnitId, bool rewarded);
    bool IsReady(const std::string& adUnitId, bool rewarded) const;
    void Show(const std::string& adUnitId, const std::string& placement, bool rewarded);
    void Display(uint64_t showNumber);
    void EndVideo(uint64_t showNumber);
    void Hide();
    void PayBannerIfShown();
    AdInfo MakeInfo(const std::string& adUnitId, const char* format);
    // 0..1, from the seeded generator only
    double Draw();
    template <class Call>
    void Tell(Call call);

    OfflineBehaviour m_behaviour;
    OfflineAdNetwork m_network;
    bool m_requested = false;
    bool m_initialized = false;
    bool m_hasUserConsent = false;
    bool m_closesByItself = true;
    bool m_debuggerOpen = false;
    std::string m_sdkKey;
    std::string m_userId;
    AdSdkConfiguration m_configuration;
    std::vector<IAdMediationListener*> m_listeners;
    std::map<std::string, Unit> m_units;
    Banner m_banner;
    std::optional<ShowingAd> m_showing;
    // Counts every show handed over, so answers of an earlier show find nothing to act on
    uint64_t m_showCount = 0;
    uint64_t m_fullScreenLoads = 0;
    uint64_t m_fullScreenShows = 0;
    std::mt19937 m_random;
    Engine::TaskCompletionSource<void> m_started;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
