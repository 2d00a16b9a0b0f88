/*
 * Ties one ad id to one owner: a show request goes to the manager, and the bus events that come
 * back are filtered by that id and handed on as callbacks. The two Create methods differ in the
 * shown event they listen for and share CreateWatching for the rest. An accepted StartShowAd opens
 * the wait, OnEvent reacts only while it is open, and a close or an error for the same id ends it.
 */
#include "services/ads/AdWatcher.h"

#include "core/EventManager.h"
#include "core/events/AdEvents.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "services/ads/AppLovinManager.h"

namespace Helpers {
namespace {

using namespace BaseEvents;
constexpr const char* kTag = "ADS";

}  // namespace

AdWatcher::~AdWatcher() { Destroy(); }

void AdWatcher::CreateWatching(AppLovinManager* manager, int adId, ClosedCallback closed, uint32_t shownEventId,
                               const std::string& placementName) {
    SW_ASSERT(!m_isCreated, "an ad watcher is created once");
    // Must run before the fields below change, because Destroy needs the old m_shownEventId to
    // remove the earlier listeners.
    if (m_isCreated) Destroy();
    m_appLovinManager = manager;
    m_adId = adId;
    m_adClosedCallback = std::move(closed);
    m_shownEventId = shownEventId;
    Engine::Log::Info(kTag, "AdId = " + std::to_string(adId) + ", placementName = " + placementName);
    m_waitingOnAd = false;
    m_isCreated = true;
    for (uint32_t id : {shownEventId, AppLovinErrorEvent::ID, AppLovinClosedAdEvent::ID, AppLovinInfoEvent::ID})
        EventManager::AddListener(this, id);
}

// Removes the same four ids that CreateWatching added; the m_isCreated test lets the destructor
// call it again without effect.
void AdWatcher::Destroy() {
    if (!m_isCreated) return;
    for (uint32_t id : {m_shownEventId, AppLovinErrorEvent::ID, AppLovinClosedAdEvent::ID, AppLovinInfoEvent::ID})
        EventManager::RemoveListener(this, id);
    m_isCreated = false;
}

bool AdWatcher::StartShowAd(const std::string& placementName) {
    SW_ASSERT(m_isCreated, "an ad watcher is created before it shows");
    if (!m_isCreated || !m_appLovinManager) return false;
    bool accepted = m_appLovinManager->ShowAd(m_adId, placementName);
    // A refused request leaves the flag as it was, so a show accepted earlier is still waited for.
    if (accepted) m_waitingOnAd = true;
    return accepted;
}

bool AdWatcher::IsAdLoaded() const {
    return m_appLovinManager && m_appLovinManager->GetStateForAd(m_adId) == Data::Enums::AppLovinState::AdLoaded;
}

void AdWatcher::OnEvent(const BaseEvent& baseEvent) {
    if (!m_waitingOnAd) return;
    if (baseEvent.id == m_shownEventId) {
        // Both shown events carry the ad id at the same place, but not through one base
        int adId = baseEvent.id == AppLovinRewardedAdShownEvent::ID
                       ? static_cast<const AppLovinRewardedAdShownEvent&>(baseEvent).adId
                       : static_cast<const AppLovinUnrewardedAdShownEvent&>(baseEvent).adId;
        if (adId != m_adId) return;
        // Runs over a copy, so a handler may subscribe another one without breaking this loop. The
        // wait stays open until the ad closes.
        for (auto& handler : std::vector(m_onAdShown)) handler();
        return;
    }
    switch (baseEvent.id) {
        case AppLovinClosedAdEvent::ID: {
            const auto& closed = static_cast<const AppLovinClosedAdEvent&>(baseEvent);
            if (closed.adId != m_adId) return;
            // Cleared before the callback, so an owner that starts the next show from inside it
            // keeps the new wait.
            m_waitingOnAd = false;
            if (m_adClosedCallback) m_adClosedCallback(closed);
            return;
        }
        case AppLovinInfoEvent::ID: {
            const auto& info = static_cast<const AppLovinInfoEvent&>(baseEvent);
            // The manager shows the ad again by itself once reloaded, so the wait goes on
            if (info.adId == m_adId && info.error == Data::Enums::AppLovinError::FailedToShowAd)
                for (auto& handler : std::vector(m_onFailedToShow)) handler();
            return;
        }
        case AppLovinErrorEvent::ID:
            if (static_cast<const AppLovinErrorEvent&>(baseEvent).adId == m_adId) m_waitingOnAd = false;
            return;
    }
}

void UnrewardedAdWatcher::Create(AppLovinManager* manager, int adId, ClosedCallback closed) {
    CreateWatching(manager, adId, std::move(closed), AppLovinUnrewardedAdShownEvent::ID, "InterstitialAd");
}

void RewardedAdWatcher::Create(const std::string& placementName, AppLovinManager* manager, int adId,
                               ClosedCallback closed) {
    // Returns before m_placementName changes, so a second call leaves the running watch whole;
    // CreateWatching alone would replace it.
    if (IsCreated()) {
        SW_ASSERT(false, "an ad watcher is created once");
        return;
    }
    m_placementName = placementName;
    CreateWatching(manager, adId, std::move(closed), AppLovinRewardedAdShownEvent::ID, placementName);
}

}  // namespace Helpers
