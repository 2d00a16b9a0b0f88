/*
 * Shows an interstitial on request and reports how it ended. Create stores the collaborators and
 * ties the ad watcher to the two private handlers. ShowNowOrNever asks the pacing first, then the
 * watcher. The handlers pair the watcher's outcome with the placement kept in the shared state and
 * pass it to the configured reports. That state is made on first use, so a request before Create
 * finds no pacing and is refused.
 */
#include "services/ads/GameInterstitial.h"

#include <memory>

#include "core/events/AdEvents.h"
#include "core/save/SaveData.h"
#include "engine/platform/Log.h"
#include "services/IAnalyticsManager.h"
#include "services/ads/AdTimeManager.h"
#include "services/ads/AppLovinManager.h"

namespace Helpers {
namespace {

constexpr const char* kTag = "ADS";

struct State {
    UnrewardedAdWatcher m_adWatcher;
    std::string m_placementName;
    AppLovinManager* ads = nullptr;
    AdTimeManager* pacing = nullptr;
    Assets::Scripts::Game::SaveData* saveData = nullptr;
    GameInterstitial::Reports reports;
};

// Behind a pointer so that ResetForTests can drop everything and the next Get starts from
// defaults. References obtained from Watcher or PlacementName do not survive such a reset.
std::unique_ptr<State>& Current() {
    static std::unique_ptr<State> state;
    return state;
}

State& Get() {
    if (!Current()) Current() = std::make_unique<State>();
    return *Current();
}

}  // namespace

void GameInterstitial::Create(AppLovinManager* ads, AdTimeManager* pacing, Assets::Scripts::Game::SaveData* saveData,
                              Reports reports) {
    State& state = Get();
    state.ads = ads;
    state.pacing = pacing;
    state.saveData = saveData;
    state.reports = std::move(reports);
    // A repeated Create thus starts the watcher afresh with the new manager. This also runs on the
    // first Create, usually before the watcher was ever created.
    state.m_adWatcher.Destroy();
    state.m_adWatcher.Create(ads, AppLovinManager::kInterstitialAdId, &GameInterstitial::OnInterClosed);
    state.m_adWatcher.SubscribeOnFailedToShow(&GameInterstitial::OnInterFailedToShow);
}

GameInterstitial::Reports GameInterstitial::AnalyticsReports(std::function<IAnalyticsManager*()> analytics) {
    // Without a getter both reports stay empty, and the handlers test for that before calling
    // them.
    if (!analytics) return {};
    Reports reports;
    reports.closed = [analytics](const std::string& placement, bool clicked) {
        if (IAnalyticsManager* manager = analytics())
            manager->SendAdEvent(AdEventType::Interstitial, AdEventAction::Closed,
                                 clicked ? AdEventResult::Clicked : AdEventResult::Watched, placement);
    };
    reports.failedToShow = [analytics](const std::string& placement) {
        if (IAnalyticsManager* manager = analytics())
            manager->SendAdEvent(AdEventType::Interstitial, AdEventAction::FailedToShow, AdEventResult::None,
                                 placement);
    };
    return reports;
}

void GameInterstitial::ShowNowOrNever(const std::string& placementName) {
    State& state = Get();
    bool allowed = state.pacing && state.pacing->IsAllowedToShowInterstitialAd();
    Engine::Log::Info(kTag, "InterstitialAd : IsAllowed=" + std::string(allowed ? "True" : "False") +
                                ", placementName = " + placementName);
    // A refused request leaves the stored placement and the save data's flag as they were.
    if (!allowed) return;
    // Read before the request, so the log tells the state the request met and not one it brought
    // about.
    Data::Enums::AppLovinState before = state.ads ? state.ads->State() : Data::Enums::AppLovinState::Uninitialized;
    bool accepted = state.m_adWatcher.IsCreated() && state.m_adWatcher.StartShowAd(placementName);
    Engine::Log::Info(kTag, std::string("InterstitialAd : State=") + Data::Enums::AppLovinStateName(before) +
                                ", ShowAd = " + (accepted ? "True" : "False"));
    state.m_placementName = placementName;
    // Written with the next save, shown or not
    if (state.saveData) state.saveData->hasSeenInterstitial = true;
}

const std::string& GameInterstitial::PlacementName() { return Get().m_placementName; }

UnrewardedAdWatcher& GameInterstitial::Watcher() { return Get().m_adWatcher; }

void GameInterstitial::ResetForTests() { Current().reset(); }

void GameInterstitial::OnInterClosed(const BaseEvents::AppLovinClosedAdEvent& evt) {
    State& state = Get();
    if (state.reports.closed) state.reports.closed(state.m_placementName, evt.resultClicked);
}

void GameInterstitial::OnInterFailedToShow() {
    State& state = Get();
    if (state.reports.failedToShow) state.reports.failedToShow(state.m_placementName);
}

}  // namespace Helpers
