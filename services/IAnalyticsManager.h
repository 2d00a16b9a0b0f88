#pragma once

namespace BaseEvents {
class LevelCompletedEvent;
}  // namespace BaseEvents

namespace Helpers {

// The analytics manager: level finishes, and the start of the social app-events SDK
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;

    // Starts or re-activates the social app-events SDK
    virtual void Setup() = 0;
    // A level finish of kind Win for the event's level
    virtual void OnLevelCompleted(const BaseEvents::LevelCompletedEvent& levelCompletedEvent) = 0;
    // A level finish of kind Restart
    virtual void OnLevelRestart(int levelIndex) = 0;
    // A level finish of kind GameClose: the previous run ended inside a level
    virtual void SendLevelFinishGameClosed(int levelIndex) = 0;
};

}  // namespace Helpers
