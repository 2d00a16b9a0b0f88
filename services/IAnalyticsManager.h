#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace BaseEvents {
class LevelCompletedEvent;
}  // namespace BaseEvents

namespace Helpers {

class IAnalyticsContext;

enum class AdEventType : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };
enum class AdEventAction : int32_t { Clicked = 0, Shown = 1, Closed = 2, FailedToShow = 3 };
enum class AdEventResult : int32_t { None = 0, Watched = 1, Canceled = 2, Clicked = 3 };

// The analytics manager: every game event on its way to the analytics SDKs, and the start of
// the social app-events SDK
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;

    // The game the events describe (not owned); the game manager sets it when it wakes
    virtual void SetContext(IAnalyticsContext* context) = 0;
    // Starts or re-activates the social app-events SDK
    virtual void Setup() = 0;
    // Queues an event; `parameters` is null or an object whose keys keep their order
    virtual void LogAppEvent(const std::string& eventName, const nlohmann::ordered_json& parameters = nullptr) = 0;
    virtual void SendAdEvent(AdEventType type, AdEventAction action, AdEventResult result, const std::string& placement,
                             std::optional<bool> overrideIsReady = std::nullopt) = 0;
    // The placed level's gameplay started
    virtual void OnGameplayStart() = 0;
    // A level finish of kind Win for the event's level
    virtual void OnLevelCompleted(const BaseEvents::LevelCompletedEvent& levelCompletedEvent) = 0;
    // A level finish of kind Restart
    virtual void OnLevelRestart(int levelIndex) = 0;
    // A level finish of kind GameClose: the previous run ended inside a level
    virtual void SendLevelFinishGameClosed(int levelIndex) = 0;
};

}  // namespace Helpers
