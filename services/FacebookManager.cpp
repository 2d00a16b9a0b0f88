/*
 * Turns game events into named analytics events with JSON parameters and passes them to the
 * event-reporting SDK. Bus events and direct calls build the parameters at once and queue them
 * through LogAppEvent; Update empties the queue once the social SDK's start attempt has ended.
 * Level events draw on the save data and the analytics context, both of which may be absent.
 * Losing focus or quitting stores the time and progress of the current attempt, so that a later
 * game-closed finish can report them.
 */
#include "services/FacebookManager.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/config/LevelData.h"
#include "core/config/SkinData.h"
#include "core/events/AdEvents.h"
#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/events/UIEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/Handle.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "sdk/IEventReportingSdk.h"
#include "sdk/ISocialSdk.h"
#include "services/IAnalyticsContext.h"

namespace Helpers {
namespace {

using nlohmann::ordered_json;
using namespace BaseEvents;

constexpr const char* kTag = "SDK";
// In percent: far finer than a level path's progress ever moves in a frame
constexpr double kProgressTolerance = 1e-3;

FacebookManager* s_instance = nullptr;

const char* DifficultyName(Data::Enums::LevelDifficulty difficulty) {
    switch (difficulty) {
        case Data::Enums::LevelDifficulty::Easy: return "easy";
        case Data::Enums::LevelDifficulty::Normal: return "normal";
        case Data::Enums::LevelDifficulty::Hard: return "hard";
    }
    // Reached only by a value outside the enumerators, such as a number cast from bad data.
    return "invalid";
}

const char* IconName(Data::Enums::LevelIcon icon) {
    switch (icon) {
        case Data::Enums::LevelIcon::Normal: return "normal";
        case Data::Enums::LevelIcon::Bonus: return "bonus";
        case Data::Enums::LevelIcon::Boss: return "boss";
        case Data::Enums::LevelIcon::WeaponAbility: return "weaponability";
    }
    return "invalid";
}

const char* ResultName(LevelFinishResultType type) {
    switch (type) {
        case LevelFinishResultType::Win: return "win";
        case LevelFinishResultType::Lose: return "lose";
        // The names sent differ from the enumerators here: Restart goes out as "leave".
        case LevelFinishResultType::Restart: return "leave";
        case LevelFinishResultType::GameClose: return "game_closed";
    }
    return "invalid";
}

const char* AdResultName(AdEventResult result) {
    switch (result) {
        case AdEventResult::None: return "none";
        case AdEventResult::Watched: return "watched";
        case AdEventResult::Canceled: return "canceled";
        case AdEventResult::Clicked: return "clicked";
    }
    return "invalid";
}

// Awake and OnDestroy both walk this list, so each listener added is also removed. A new case in
// OnEvent needs its id here, or it will not be called.
constexpr uint32_t kHandledEvents[] = {AppLovinBannerAdEvent::ID, SkinUnlockedEvent::ID, Event_ReviewPrompt::ID,
                                       LoseScreenRetryEvent::ID, AppLovinStartShowAdEvent::ID};

}  // namespace

// Null before Awake and after OnDestroy, so callers check it.
FacebookManager* FacebookManager::Instance() { return s_instance; }

void FacebookManager::ResetForTests() { s_instance = nullptr; }

void FacebookManager::Awake() {
    s_instance = this;
    for (uint32_t id : kHandledEvents) EventManager::AddListener(this, id);
    m_listening = true;
    Engine::Handle<FacebookManager> self(this);
    m_focusListener = Engine::Application::AddFocusListener([self](bool focused) {
        if (FacebookManager* manager = self.Get()) manager->OnFocusChanged(focused);
    });
    // A desktop run that is closed or stopped by a signal loses no focus first, and is as
    // much a game closed inside a level as a phone's app being swiped away
    m_quittingListener = Engine::Application::AddQuittingListener([self] {
        if (FacebookManager* manager = self.Get()) manager->SaveGameClosedValues();
    });
}

void FacebookManager::OnDestroy() {
    // The manager lives as long as the run; a test world that tears it down must not leave
    // the bus or the focus notice calling into a freed component
    if (m_listening)
        for (uint32_t id : kHandledEvents) EventManager::RemoveListener(this, id);
    m_listening = false;
    if (m_focusListener >= 0) Engine::Application::RemoveFocusListener(m_focusListener);
    m_focusListener = -1;
    if (m_quittingListener >= 0) Engine::Application::RemoveQuittingListener(m_quittingListener);
    m_quittingListener = -1;
    // A later Awake may have put another manager here, and that one must stay.
    if (s_instance == this) s_instance = nullptr;
}

void FacebookManager::Update() {
    // Events raised during start-up wait in the queue until the callback given to the social SDK
    // sets this flag.
    if (!m_initialized) return;
    // Taken before the loop empties the queue; it decides whether an upload follows, at most one
    // per frame however many events went out.
    const size_t count = m_eventQueue.size();
    while (!m_eventQueue.empty()) {
        LogAppEventData data = std::move(m_eventQueue.front());
        m_eventQueue.pop_front();
        // Without an event-reporting SDK the events are still taken off and dropped, so the queue
        // cannot grow for the whole run.
        if (!eventReportingSdk) continue;
        std::optional<std::string> json;
        // Null parameters are sent as no JSON at all, not as the text "null". The replace handler
        // matters for names with invalid UTF-8, on which dump would otherwise throw.
        if (!data.parameters.is_null())
            json = data.parameters.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        eventReportingSdk->ReportEvent(data.appEventId, json);
    }
    if (count != 0 && eventReportingSdk) eventReportingSdk->SendEventsBuffer();
}

void FacebookManager::Setup() {
    if (!socialSdk) return;
    // Setup also runs each time focus returns, so an SDK that is already running is just activated
    // again.
    if (socialSdk->IsInitialized()) {
        Engine::Log::Info(kTag, "[SDK] Facebook::Activate()");
        socialSdk->ActivateApp();
        return;
    }
    Engine::Log::Info(kTag, "[SDK] Facebook::Init()");
    // The answer may come after the manager is destroyed; the handle then gives null.
    Engine::Handle<FacebookManager> self(this);
    socialSdk->Init([self] {
        FacebookManager* manager = self.Get();
        if (!manager) return;
        // The attempt has ended: the queue goes to the event-reporting SDK, which does not
        // depend on the social one, even when it failed; only a working SDK is activated
        if (manager->socialSdk && manager->socialSdk->IsInitialized()) manager->socialSdk->ActivateApp();
        manager->m_initialized = true;
    });
}

// Only queues. The parameters are copied now, so they describe the moment of the call and not the
// frame in which Update sends them.
void FacebookManager::LogAppEvent(const std::string& eventName, const ordered_json& parameters) {
    m_eventQueue.push_back({eventName, std::nullopt, parameters});
}

void FacebookManager::AddLevelInfos(ordered_json& parameters, int levelIndex) const {
    // A negative index or a missing context adds no level fields, and the event goes out without
    // them.
    if (levelIndex < 0 || !m_context) return;
    const Game::Managers::SaveDataManager* save = m_context->AnalyticsSaveData();
    const int loop = save ? save->Data().m_levelLoop : 0;
    const int starts = save ? save->Data().m_gameplayStartCount : 0;
    const Data::Serializables::LevelData* level = m_context->AnalyticsLevel(levelIndex);
    // Counts from 1 and goes on across loops: index 4 of 50 levels in loop 2 gives 4 + 50 * 2 + 1
    // = 105.
    parameters["level_number"] = levelIndex + m_context->AnalyticsLevelsCount() * loop + 1;
    parameters["level_name"] = level ? level->Name : std::string();
    // At least 1, also when there is no save to read the count from.
    parameters["level_count"] = std::max(starts, 1);
    parameters["level_diff"] = level ? DifficultyName(level->Difficulty) : "invalid";
    parameters["level_loop"] = loop + 1;
    parameters["level_random"] = false;
    parameters["level_type"] = level ? IconName(level->Icon) : "invalid";
    parameters["game_mode"] = "classic";
}

void FacebookManager::Save() {
    if (Game::Managers::SaveDataManager* save = m_context ? m_context->AnalyticsSaveData() : nullptr) save->Save();
}

void FacebookManager::OnGameplayStart() {
    // Stamped before the save is checked, because SendLevelFinish measures from it even when there
    // is no save.
    m_timeLevelStarted = float(Engine::Time::UnscaledTime());
    m_continueCount = 0;
    Game::Managers::SaveDataManager* save = m_context ? m_context->AnalyticsSaveData() : nullptr;
    if (!save) return;
    Assets::Scripts::Game::SaveData& data = save->Data();
    // Raised before AddLevelInfos reads it, so the very first start reports a level_count of 1 and
    // the next one 2.
    ++data.m_gameplayStartCount;
    data.m_lastStartedLevelIndex = m_context->AnalyticsLevelIndex();
    // The new count and level index are stored before the event that reports them is queued.
    save->Save();
    ordered_json parameters = ordered_json::object();
    AddLevelInfos(parameters, data.m_lastStartedLevelIndex);
    LogAppEvent("level_start", parameters);
    // Raised only after the start event is queued, hence the second save.
    ++data.levelStartCounter;
    save->Save();
}

// Common end of an attempt for all four results. Progress goes out as a whole percent, rounded up
// after a small tolerance is taken off: 0.425 becomes 42.499 and is sent as 43, while 0 stays 0.
void FacebookManager::SendLevelFinish(int levelIndex, LevelFinishResultType type) {
    Game::Managers::SaveDataManager* save = m_context ? m_context->AnalyticsSaveData() : nullptr;
    float time = 0.0f;
    float progress = 0.0f;
    // A closed game is reported from the values SaveGameClosedValues stored, because this run's
    // clock and player say nothing about that attempt. Without a save both stay 0.
    if (type == LevelFinishResultType::GameClose) {
        if (save) {
            time = save->Data().timeSpentToLevelFinishOnGameClose;
            progress = save->Data().progressToLevelFinishOnGameClose;
        }
    } else {
        time = float(Engine::Time::UnscaledTime()) - m_timeLevelStarted;
        // Without a player (between levels) the finish reports no progress
        progress = m_context ? m_context->AnalyticsPlayerProgress().value_or(0.0f) : 0.0f;
    }
    ordered_json parameters = ordered_json::object();
    parameters["result"] = ResultName(type);
    // Whole seconds, cut and not rounded: 73.9 gives 73. A negative time is sent as 0.
    parameters["time"] = int(std::max(time, 0.0f));
    // Rounded up, but a float that sits a hair above a whole percent (0.3f is 0.30000001) is
    // that percent, not the next one
    parameters["progress"] = int(std::ceil(double(std::clamp(progress, 0.0f, 1.0f)) * 100.0 - kProgressTolerance));
    parameters["continue"] = m_continueCount;
    AddLevelInfos(parameters, levelIndex);
    LogAppEvent("level_finish", parameters);
    if (save) {
        // Raised once the finish is queued, and saved at once, as the start counter is in
        // OnGameplayStart.
        ++save->Data().levelFinishCounter;
        save->Save();
    }
    // The count belongs to one attempt and must not carry over into the next finish.
    m_continueCount = 0;
}

void FacebookManager::OnLevelCompleted(const LevelCompletedEvent& levelCompletedEvent) {
    SendLevelFinish(levelCompletedEvent.levelIndex, LevelFinishResultType::Win);
}

void FacebookManager::OnLevelRestart(int levelIndex) { SendLevelFinish(levelIndex, LevelFinishResultType::Restart); }

void FacebookManager::SendLevelFinishGameClosed(int levelIndex) {
    SendLevelFinish(levelIndex, LevelFinishResultType::GameClose);
}

void FacebookManager::SendAdEvent(AdEventType type, AdEventAction action, AdEventResult result,
                                  const std::string& placement, std::optional<bool> overrideIsReady) {
    // Banners queue nothing, even though OnEvent passes them in.
    if (type == AdEventType::Banner) return;
    ordered_json parameters = ordered_json::object();
    parameters["placement"] = placement;
    // With no reachability callback set, the event says there is no connection.
    parameters["connection"] = internetReachable ? internetReachable() : false;
    const Game::Managers::SaveDataManager* save = m_context ? m_context->AnalyticsSaveData() : nullptr;
    const int lastStarted = save ? save->Data().m_lastStartedLevelIndex : 0;
    // The last started level is preferred, as the current index may have moved on: 7 is used as it
    // is. A stored 0 falls back to the current index, since it is also the value taken when there
    // is no save.
    const int levelIndex = lastStarted > 0 ? lastStarted : (m_context ? m_context->AnalyticsLevelIndex() : 0);
    const bool rewarded = type == AdEventType::Rewarded;
    parameters["ad_type"] = rewarded ? "rewarded" : "interstitial";
    bool ready = m_context && m_context->AnalyticsIsAdReady(rewarded ? 1 : 0);
    // A caller's own answer wins over the context's. Only Clicked uses the result.
    if (overrideIsReady) ready = *overrideIsReady;
    switch (action) {
        case AdEventAction::Clicked:
            parameters["result"] = ready ? "success" : "not_available";
            LogAppEvent("video_ads_available", parameters);
            break;
        case AdEventAction::Shown:
            // A started and a failed show share one event name and differ only in this field:
            // "start" here, "fail" for FailedToShow.
            parameters["result"] = "start";
            LogAppEvent("video_ads_started", parameters);
            break;
        case AdEventAction::Closed:
            parameters["result"] = AdResultName(result);
            // Of the ad events only this one carries the level fields.
            AddLevelInfos(parameters, levelIndex);
            LogAppEvent("video_ads_watch", parameters);
            break;
        case AdEventAction::FailedToShow:
            parameters["result"] = "fail";
            LogAppEvent("video_ads_started", parameters);
            break;
    }
}

void FacebookManager::OnEvent(const BaseEvent& baseEvent) {
    switch (baseEvent.id) {
        case AppLovinBannerAdEvent::ID:
            SendAdEvent(AdEventType::Banner, AdEventAction::Shown, AdEventResult::None, "banner");
            break;
        case SkinUnlockedEvent::ID: {
            const auto& unlocked = baseEvent.As<SkinUnlockedEvent>();
            const Data::Serializables::SkinData* skin =
                m_context ? m_context->AnalyticsSkin(unlocked.skinIndex) : nullptr;
            ordered_json parameters = ordered_json::object();
            // Category 0 is a trail; any other category, and also a skin that was not found, is
            // reported as "sword".
            parameters["skin_type"] = skin && skin->m_category == 0 ? "trail" : "sword";
            parameters["skin_name"] = skin ? skin->m_name : std::string();
            parameters["unlock_type"] = unlocked.unlockSource;
            LogAppEvent("skin_unlock", parameters);
            break;
        }
        case Event_ReviewPrompt::ID:
            LogAppEvent("rate_us",
                        {{"show_reason", "new_player"}, {"rate_result", baseEvent.As<Event_ReviewPrompt>().rating}});
            break;
        case LoseScreenRetryEvent::ID:
            // A loss is reported when the player retries from the lose screen, for the level that
            // is current at that moment.
            if (m_context) SendLevelFinish(m_context->AnalyticsLevelIndex(), LevelFinishResultType::Lose);
            break;
        case AppLovinStartShowAdEvent::ID: {
            const auto& show = baseEvent.As<AppLovinStartShowAdEvent>();
            const AdEventType type = show.isRewarded ? AdEventType::Rewarded : AdEventType::Interstitial;
            // One notice gives two events in this order: whether an ad was available, then that
            // the show started. The second is queued even when the first says "not_available".
            SendAdEvent(type, AdEventAction::Clicked, AdEventResult::None, show.placementName);
            SendAdEvent(type, AdEventAction::Shown, AdEventResult::None, show.placementName);
            break;
        }
        default: break;
    }
}

void FacebookManager::OnFocusChanged(bool focused) {
    if (!focused) {
        // Saved at every loss of focus, because a phone may end an app in the background without
        // further notice.
        SaveGameClosedValues();
        return;
    }
    // Regaining focus must not start the social SDK early, so Setup waits until the context says
    // it has been started.
    if (m_context && m_context->AnalyticsSocialStarted()) Setup();
}

// Kept for the next launch, which reports this attempt as closed if the run ends here
void FacebookManager::SaveGameClosedValues() {
    if (!m_context) return;
    Game::Managers::SaveDataManager* save = m_context->AnalyticsSaveData();
    std::optional<float> progress = m_context->AnalyticsPlayerProgress();
    // Without a player there is no attempt to describe, and the values stored earlier stay as they
    // are.
    if (!save || !progress) return;
    // Seconds since OnGameplayStart, on the same clock that SendLevelFinish uses for the other
    // results.
    save->Data().timeSpentToLevelFinishOnGameClose = float(Engine::Time::UnscaledTime()) - m_timeLevelStarted;
    save->Data().progressToLevelFinishOnGameClose = *progress;
    // Written out right away, since the run may end before another save.
    save->Save();
}

}  // namespace Helpers
