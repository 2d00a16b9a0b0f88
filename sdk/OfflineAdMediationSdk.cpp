#include "sdk/OfflineAdMediationSdk.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Sdk {
namespace {

constexpr const char* kTag = "ADS";
constexpr const char* kNetworkName = "Offline Test Network";
// Revenue per impression in US dollars, drawn between these
constexpr double kInterstitialRevenue[2] = {0.004, 0.012};
constexpr double kRewardedRevenue[2] = {0.010, 0.030};
constexpr double kBannerRevenue[2] = {0.0002, 0.0006};

bool Contains(const std::vector<int>& numbers, uint64_t n) {
    return std::find(numbers.begin(), numbers.end(), int64_t(n)) != numbers.end();
}

}  // namespace

std::unique_ptr<OfflineAdMediationSdk> OfflineAdMediationSdk::WithoutLatency(OfflineAdNetwork network) {
    network.loadLatencySeconds = 0.0f;
    network.showLatencySeconds = 0.0f;
    return std::make_unique<OfflineAdMediationSdk>(OfflineBehaviour{}, std::move(network));
}

OfflineAdMediationSdk::OfflineAdMediationSdk(OfflineBehaviour behaviour, OfflineAdNetwork network)
    : m_behaviour(behaviour), m_network(std::move(network)), m_random(m_network.seed) {}

Engine::Task<void> OfflineAdMediationSdk::InitializeAsync() {
    if (!m_requested) {
        m_requested = true;
        m_scheduler.Schedule(m_behaviour, [this](bool succeeded) {
            if (!succeeded) {
                m_started.TrySetException(
                    std::make_exception_ptr(std::runtime_error("ad mediation: initialisation failed")));
                return;
            }
            m_initialized = true;
            m_configuration = {m_network.country, m_network.consentDialogState};
            Tell([&](IAdMediationListener& l) { l.OnSdkInitialized(m_configuration); });
            m_started.TrySetResult();
        });
    }
    return m_started.GetTask();
}

void OfflineAdMediationSdk::AddListener(IAdMediationListener* listener) {
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void OfflineAdMediationSdk::RemoveListener(IAdMediationListener* listener) { std::erase(m_listeners, listener); }

template <class Call>
void OfflineAdMediationSdk::Tell(Call call) {
    // A listener may remove itself from inside its answer
    std::vector<IAdMediationListener*> listeners = m_listeners;
    for (IAdMediationListener* listener : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) call(*listener);
}

double OfflineAdMediationSdk::Draw() {
    // From the generator's raw output: the standard distributions differ between libraries
    return double(m_random() >> 8) / double(1u << 24);
}

AdInfo OfflineAdMediationSdk::MakeInfo(const std::string& adUnitId, const char* format) {
    return {adUnitId, format, kNetworkName, "", -1.0};
}

void OfflineAdMediationSdk::Load(const std::string& adUnitId, bool rewarded) {
    uint64_t number = ++m_fullScreenLoads;
    Unit& asked = m_units[adUnitId];
    asked.rewarded = rewarded;
    asked.loading = true;
    ++asked.loads;
    std::optional<AdErrorInfo> error;
    if (Contains(m_network.failLoads, number)) error = AdErrorInfo{AdErrorCode::NetworkError, "Network error (test)"};
    else if (Draw() >= m_network.fillRate) error = AdErrorInfo{AdErrorCode::NoFill, "No fill (test)"};
    m_scheduler.After(m_network.loadLatencySeconds, [this, adUnitId, rewarded, error] {
        Unit& unit = m_units[adUnitId];
        unit.rewarded = rewarded;
        unit.loading = false;
        if (error) {
            ++unit.failedLoads;
            if (rewarded) Tell([&](IAdMediationListener& l) { l.OnRewardedAdLoadFailed(adUnitId, *error); });
            else Tell([&](IAdMediationListener& l) { l.OnInterstitialLoadFailed(adUnitId, *error); });
            return;
        }
        unit.ready = true;
        unit.info = MakeInfo(adUnitId, rewarded ? "REWARDED" : "INTER");
        AdInfo info = unit.info;
        if (rewarded) Tell([&](IAdMediationListener& l) { l.OnRewardedAdLoaded(adUnitId, info); });
        else Tell([&](IAdMediationListener& l) { l.OnInterstitialLoaded(adUnitId, info); });
    });
}

bool OfflineAdMediationSdk::IsReady(const std::string& adUnitId, bool rewarded) const {
    auto it = m_units.find(adUnitId);
    return it != m_units.end() && it->second.ready && it->second.rewarded == rewarded;
}

void OfflineAdMediationSdk::Show(const std::string& adUnitId, const std::string& placement, bool rewarded) {
    uint64_t number = ++m_fullScreenShows;
    AdInfo info = MakeInfo(adUnitId, rewarded ? "REWARDED" : "INTER");
    info.placement = placement;
    std::optional<AdErrorInfo> error;
    if (m_showing) error = AdErrorInfo{AdErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing"};
    else if (!IsReady(adUnitId, rewarded)) error = AdErrorInfo{AdErrorCode::FullscreenAdNotReady, "Ad not ready"};
    else if (Contains(m_network.failShows, number))
        error = AdErrorInfo{AdErrorCode::InternalError, "Display failed (test)"};

    if (error) {
        // A failed display uses the loaded ad up, as with real networks
        if (error->code != AdErrorCode::FullscreenAdAlreadyShowing && m_units.count(adUnitId))
            m_units[adUnitId].ready = false;
        m_scheduler.After(m_network.showLatencySeconds, [this, adUnitId, rewarded, error, info] {
            if (rewarded) Tell([&](IAdMediationListener& l) { l.OnRewardedAdDisplayFailed(adUnitId, *error, info); });
            else Tell([&](IAdMediationListener& l) { l.OnInterstitialDisplayFailed(adUnitId, *error, info); });
        });
        return;
    }
    m_units[adUnitId].ready = false;
    uint64_t showNumber = ++m_showCount;
    m_showing =
        ShowingAd{adUnitId, rewarded, info, 0.0, rewarded ? m_network.videoSeconds : m_network.interstitialSeconds,
                  false};
    m_scheduler.After(m_network.showLatencySeconds, [this, showNumber] { Display(showNumber); });
}

void OfflineAdMediationSdk::Display(uint64_t showNumber) {
    if (!m_showing || showNumber != m_showCount) return;
    const double(&range)[2] = m_showing->rewarded ? kRewardedRevenue : kInterstitialRevenue;
    m_showing->info.revenue = range[0] + (range[1] - range[0]) * Draw();
    m_showing->displayedAt = Engine::Time::RealtimeSinceStartupAsDouble();
    std::string unitId = m_showing->adUnitId;
    AdInfo info = m_showing->info;
    if (m_showing->rewarded) Tell([&](IAdMediationListener& l) { l.OnRewardedAdDisplayed(unitId, info); });
    else Tell([&](IAdMediationListener& l) { l.OnInterstitialDisplayed(unitId, info); });
    Tell([&](IAdMediationListener& l) { l.OnAdRevenuePaid(unitId, info); });

    bool closesEarly = m_network.closeEarlySeconds >= 0.0f && m_network.closeEarlySeconds < m_showing->lengthSeconds;
    if (closesEarly) {
        m_scheduler.After(m_network.closeEarlySeconds, [this, showNumber] {
            if (m_showing && showNumber == m_showCount) Close();
        });
    } else {
        m_scheduler.After(m_showing->lengthSeconds, [this, showNumber] { EndVideo(showNumber); });
    }
}

void OfflineAdMediationSdk::EndVideo(uint64_t showNumber) {
    if (!m_showing || showNumber != m_showCount || m_showing->ended) return;
    m_showing->ended = true;
    if (m_showing->rewarded) {
        std::string unitId = m_showing->adUnitId;
        AdInfo info = m_showing->info;
        Tell([&](IAdMediationListener& l) { l.OnRewardedAdReceivedReward(unitId, AdReward{"coins", 1}, info); });
    }
    if (m_closesByItself) Close();
}

void OfflineAdMediationSdk::Click() {
    if (!m_showing || m_showing->displayedAt == 0.0) return;
    std::string unitId = m_showing->adUnitId;
    AdInfo info = m_showing->info;
    if (m_showing->rewarded) Tell([&](IAdMediationListener& l) { l.OnRewardedAdClicked(unitId, info); });
    else Tell([&](IAdMediationListener& l) { l.OnInterstitialClicked(unitId, info); });
}

void OfflineAdMediationSdk::Close() {
    // Nothing to close before the ad has appeared
    if (!m_showing || m_showing->displayedAt == 0.0) return;
    // The hidden answer comes with the next drain, never inside the call that closed
    ShowingAd closed = *m_showing;
    m_showing.reset();
    ++m_showCount;
    m_scheduler.After(0.0, [this, closed] {
        if (closed.rewarded) Tell([&](IAdMediationListener& l) { l.OnRewardedAdHidden(closed.adUnitId, closed.info); });
        else Tell([&](IAdMediationListener& l) { l.OnInterstitialHidden(closed.adUnitId, closed.info); });
    });
}

void OfflineAdMediationSdk::CreateBanner(const std::string& adUnitId) {
    if (m_banner.created) return;
    m_banner.created = true;
    m_banner.adUnitId = adUnitId;
    bool fills = Draw() < m_network.fillRate;
    m_scheduler.After(m_network.loadLatencySeconds, [this, adUnitId, fills] {
        if (!fills) {
            AdErrorInfo error{AdErrorCode::NoFill, "No fill (test)"};
            Tell([&](IAdMediationListener& l) { l.OnBannerLoadFailed(adUnitId, error); });
            return;
        }
        m_banner.loaded = true;
        AdInfo info = MakeInfo(adUnitId, "BANNER");
        Tell([&](IAdMediationListener& l) { l.OnBannerLoaded(adUnitId, info); });
        PayBannerIfShown();
    });
}

void OfflineAdMediationSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    if (adUnitId == m_banner.adUnitId) m_banner.placement = placement;
}

void OfflineAdMediationSdk::ShowBanner(const std::string& adUnitId) {
    if (!m_banner.created || adUnitId != m_banner.adUnitId || m_banner.visible) return;
    m_banner.visible = true;
    m_banner.paidWhileVisible = false;
    if (m_banner.loaded) m_scheduler.After(0.0, [this] { PayBannerIfShown(); });
}

void OfflineAdMediationSdk::HideBanner(const std::string& adUnitId) {
    if (adUnitId == m_banner.adUnitId) m_banner.visible = false;
}

void OfflineAdMediationSdk::PayBannerIfShown() {
    // One paid impression each time a loaded banner comes into view
    if (!m_banner.visible || !m_banner.loaded || m_banner.paidWhileVisible) return;
    m_banner.paidWhileVisible = true;
    AdInfo info = MakeInfo(m_banner.adUnitId, "BANNER");
    info.placement = m_banner.placement;
    info.revenue = kBannerRevenue[0] + (kBannerRevenue[1] - kBannerRevenue[0]) * Draw();
    std::string unitId = m_banner.adUnitId;
    Tell([&](IAdMediationListener& l) { l.OnAdRevenuePaid(unitId, info); });
}

std::vector<std::string> OfflineAdMediationSdk::DebuggerLines() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("SDK: ") +
                    (m_initialized ? "initialised"
                     : m_requested ? "starting"
                                   : "not started") +
                    (m_initialized ? ", country " + m_configuration.countryCode : std::string()));
    lines.push_back(std::string("User consent: ") + (m_hasUserConsent ? "given" : "not given") + "; test mode");
    for (const auto& [unitId, unit] : m_units) {
        std::string state = m_showing && m_showing->adUnitId == unitId ? "showing"
                            : unit.ready                               ? "ready"
                            : unit.loading                             ? "loading"
                                                                       : "not loaded";
        lines.push_back(std::string(unit.rewarded ? "Rewarded " : "Interstitial ") + unitId + ": " + state + " (" +
                        std::to_string(unit.loads) + " loads, " + std::to_string(unit.failedLoads) + " failed)");
    }
    if (m_banner.created)
        lines.push_back("Banner " + m_banner.adUnitId + ": " + (m_banner.loaded ? "loaded" : "not loaded") +
                        (m_banner.visible ? ", shown" : ", hidden"));
    return lines;
}

void OfflineAdMediationSdk::ShowMediationDebugger() {
    m_debuggerOpen = true;
    Engine::Log::Info(kTag, "Mediation debugger opened");
    for (const std::string& line : DebuggerLines()) Engine::Log::Info(kTag, "  " + line);
}

}  // namespace Sdk
