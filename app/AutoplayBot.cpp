#include "app/AutoplayBot.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/EventManager.h"
#include "core/events/LevelEvents.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/managers/GameManager.h"

namespace Slashway {

namespace {

using Game::Levels::LevelManager;
using Game::Levels::LevelState;
using Game::Managers::GameManager;

// Long enough for a second announcement of the same result to show
constexpr double kWatchAfterLastResult = 3.0;

std::string CurrentLevelName() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->GetGameObject()->Name() : std::string("(no level)");
}

}  // namespace

void AutoplayBot::Awake() {
    Helpers::EventManager::AddListener(this, BaseEvents::LevelCompletedEvent::ID);
    Helpers::EventManager::AddListener(this, BaseEvents::LevelFailedEvent::ID);
}

void AutoplayBot::OnDestroy() {
    Helpers::EventManager::RemoveListener(this, BaseEvents::LevelCompletedEvent::ID);
    Helpers::EventManager::RemoveListener(this, BaseEvents::LevelFailedEvent::ID);
}

void AutoplayBot::OnEvent(const BaseEvents::BaseEvent& baseEvent) {
    if (baseEvent.id == BaseEvents::LevelCompletedEvent::ID) Record(true);
    if (baseEvent.id == BaseEvents::LevelFailedEvent::ID) Record(false);
}

void AutoplayBot::Record(bool won) {
    if (m_resultSeen) {
        // The attempt has its result already: the level flow announced it twice
        if (!m_attempts.empty()) ++m_attempts.back().extraResults;
        Engine::Log::Error("AUTOPLAY", "A second result for the same attempt of " + CurrentLevelName());
        return;
    }
    m_resultSeen = true;
    Attempt attempt;
    attempt.level = CurrentLevelName();
    attempt.won = won;
    attempt.gameSeconds = float(m_runEnd - m_runStart);
    attempt.resultDelay = float(Engine::Time::RealtimeSinceStartupAsDouble() - m_endedAtRealTime);
    m_attempts.push_back(attempt);
    if (won) ++m_levelsWon;

    char line[256];
    std::snprintf(line, sizeof line, "Autoplay: %s %s after %.1f s of game time; result %.2f s of real time later",
                  attempt.level.c_str(), won ? "won" : "lost", double(attempt.gameSeconds),
                  double(attempt.resultDelay));
    std::printf("%s\n", line);
    Engine::Log::Info("AUTOPLAY", line);

    if (m_levelsWon >= levelsToPlay) {
        m_quitAt = Engine::Time::RealtimeSinceStartupAsDouble() + kWatchAfterLastResult;
        return;
    }
    // What the result windows' buttons do
    if (won) Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::WinScreenContinueEvent>());
    else Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::LoseScreenRetryEvent>());
}

std::string AutoplayBot::Summary() const {
    int won = 0, extra = 0;
    for (const Attempt& attempt : m_attempts) {
        won += attempt.won ? 1 : 0;
        extra += attempt.extraResults;
    }
    char text[200];
    std::snprintf(text, sizeof text, "Autoplay summary: %zu attempts, %d won, %zu lost; %s", m_attempts.size(), won,
                  m_attempts.size() - size_t(won),
                  extra == 0 ? "every result announced once" : "some results announced more than once");
    return text;
}

void AutoplayBot::Update() {
    if (m_quitAt >= 0.0 && Engine::Time::RealtimeSinceStartupAsDouble() >= m_quitAt) {
        Release();
        std::printf("%s\n", Summary().c_str());
        Engine::Application::Quit();
        m_quitAt = -1.0;
        return;
    }
    LevelManager* level = LevelManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!level || !game) return;

    switch (level->State()) {
        case LevelState::WaitingToStart:
            m_running = m_ended = m_resultSeen = false;
            if (game->CanStartGame()) Swipe();
            break;
        case LevelState::UserInput:
            if (!m_running) {
                m_running = true;
                m_runStart = Engine::Time::GameTime();
            }
            Swipe();
            break;
        case LevelState::Win:
        case LevelState::Lost:
            if (m_running && !m_ended) {
                m_ended = true;
                m_runEnd = Engine::Time::GameTime();
                m_endedAtRealTime = Engine::Time::RealtimeSinceStartupAsDouble();
            }
            Release();
            break;
        default: break;
    }
}

// A slow figure of eight around the screen centre, with the finger held
void AutoplayBot::Swipe() {
    glm::vec2 screen = glm::vec2(Engine::Input::ScreenSize());
    glm::vec2 centre = screen * 0.5f;
    float t = float(m_swipeFrame++) / 20.0f;
    m_pointer = centre + glm::vec2(std::sin(t) * screen.x * 0.3f, std::sin(2.0f * t) * screen.y * 0.12f);
    if (!m_pressed) {
        Engine::Input::QueuePointerDown(m_pointer);
        m_pressed = true;
    } else {
        Engine::Input::QueuePointerMove(m_pointer);
    }
}

void AutoplayBot::Release() {
    if (!m_pressed) return;
    Engine::Input::QueuePointerUp(m_pointer);
    m_pressed = false;
}

}  // namespace Slashway
