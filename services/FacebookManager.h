#pragma once

#include <deque>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/IEventListener.h"
#include "engine/core/Behaviour.h"
#include "services/IAnalyticsManager.h"

namespace Sdk {
class IEventReportingSdk;
class ISocialSdk;
}  // namespace Sdk

namespace Helpers {

enum class LevelFinishResultType : int32_t { Win = 0, Lose = 1, Restart = 2, GameClose = 3 };

// Every game event on its way to the event-reporting SDK. Events wait in a queue until the
// social app-events SDK has finished its first initialisation, and are handed over once a
// frame after that, with one buffer upload per frame that had any
class FacebookManager : public Engine::Behaviour, public IEventListener, public IAnalyticsManager {
public:
    struct LogAppEventData {
        std::string appEventId;
        std::optional<float> valueToSum;
        nlohmann::ordered_json parameters;
    };

    // Set by whoever builds the scene, before the component wakes; not owned, null skips
    Sdk::ISocialSdk* socialSdk = nullptr;
    Sdk::IEventReportingSdk* eventReportingSdk = nullptr;
    // Whether the device reports some internet reachability; the offline build always has it
    bool (*internetReachable)() = [] { return true; };

    static FacebookManager* Instance();
    static void ResetForTests();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    void SetContext(IAnalyticsContext* context) override { m_context = context; }
    void Setup() override;
    void LogAppEvent(const std::string& eventName, const nlohmann::ordered_json& parameters = nullptr) override;
    void SendAdEvent(AdEventType type, AdEventAction action, AdEventResult result, const std::string& placement,
                     std::optional<bool> overrideIsReady = std::nullopt) override;
    void OnGameplayStart() override;
    void OnLevelCompleted(const BaseEvents::LevelCompletedEvent& levelCompletedEvent) override;
    void OnLevelRestart(int levelIndex) override;
    void SendLevelFinishGameClosed(int levelIndex) override;

    bool IsInitialized() const { return m_initialized; }
    size_t QueuedCount() const { return m_eventQueue.size(); }

private:
    void AddLevelInfos(nlohmann::ordered_json& parameters, int levelIndex) const;
    void SendLevelFinish(int levelIndex, LevelFinishResultType type);
    void OnFocusChanged(bool focused);
    void SaveGameClosedValues();
    void Save();

    IAnalyticsContext* m_context = nullptr;
    bool m_initialized = false;
    std::deque<LogAppEventData> m_eventQueue;
    int m_continueCount = 0;
    float m_timeLevelStarted = 0.0f;
    int m_focusListener = -1;
    int m_quittingListener = -1;
    bool m_listening = false;
};

}  // namespace Helpers
