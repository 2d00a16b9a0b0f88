#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/IEventListener.h"

namespace BaseEvents {
class AppLovinClosedAdEvent;
}  // namespace BaseEvents

namespace Helpers {

class AppLovinManager;

// A caller's handle on one ad id: asks the manager for a show, remembers that it waits for
// it and turns the manager's bus events into callbacks for its owner
class AdWatcher : public IEventListener {
public:
    using ClosedCallback = std::function<void(const BaseEvents::AppLovinClosedAdEvent&)>;

    ~AdWatcher() override;

    void Destroy();
    // True when the manager accepted the request
    bool StartShowAd(const std::string& placementName);
    bool IsAdLoaded() const;
    bool WaitingOnAd() const { return m_waitingOnAd; }
    int AdId() const { return m_adId; }
    bool IsCreated() const { return m_isCreated; }

    void SubscribeOnAdShown(std::function<void()> handler) { m_onAdShown.push_back(std::move(handler)); }
    void SubscribeOnFailedToShow(std::function<void()> handler) { m_onFailedToShow.push_back(std::move(handler)); }

    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

protected:
    void CreateWatching(AppLovinManager* manager, int adId, ClosedCallback closed, uint32_t shownEventId,
                        const std::string& placementName);

private:
    bool m_waitingOnAd = false;
    int m_adId = 0;
    ClosedCallback m_adClosedCallback;
    bool m_isCreated = false;
    AppLovinManager* m_appLovinManager = nullptr;
    uint32_t m_shownEventId = 0;
    std::vector<std::function<void()>> m_onAdShown;
    std::vector<std::function<void()>> m_onFailedToShow;
};

class UnrewardedAdWatcher final : public AdWatcher {
public:
    void Create(AppLovinManager* manager, int adId, ClosedCallback closed);
};

class RewardedAdWatcher final : public AdWatcher {
public:
    void Create(const std::string& placementName, AppLovinManager* manager, int adId, ClosedCallback closed);
    const std::string& PlacementName() const { return m_placementName; }

private:
    std::string m_placementName;
};

}  // namespace Helpers
