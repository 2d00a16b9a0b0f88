#include "app/AutoplayBot.h"

#include <cmath>
#include <cstdio>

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

std::string CurrentLevelName() {
    Game::Levels::LevelPrefabLoader* loader = GameManager::LevelPrefabLoader();
    Engine::GameObject* level = loader ? loader->CurrentLevel() : nullptr;
    return level ? level->Name() : std::string("(no level)");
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
    Attempt attempt;
    attempt.level = CurrentLevelName();
    attempt.won = won;
    attempt.gameSeconds = m_attemptRunning ? float(Engine::Time::GameTime()) - m_attemptStart : 0.0f;
    m_attemptRunning = false;
    m_attempts.push_back(attempt);
    if (won) ++m_levelsWon;
    char line[256];
    std::snprintf(line, sizeof line, "Autoplay: %s %s after %.1f s of game time", attempt.level.c_str(),
                  won ? "won" : "lost", double(attempt.gameSeconds));
    std::printf("%s\n", line);
    Engine::Log::Info("AUTOPLAY", line);
    if (m_levelsWon >= levelsToPlay) Engine::Application::Quit();
}

std::string AutoplayBot::Summary() const {
    int won = 0;
    for (const Attempt& attempt : m_attempts) won += attempt.won ? 1 : 0;
    char text[160];
    std::snprintf(text, sizeof text, "Autoplay summary: %zu attempts, %d won, %zu lost", m_attempts.size(), won,
                  m_attempts.size() - size_t(won));
    return text;
}

void AutoplayBot::Update() {
    LevelManager* level = LevelManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!level || !game) return;

    if (level->State() == LevelState::WaitingToStart && game->CanStartGame()) {
        Swipe();
        return;
    }
    if (level->State() == LevelState::UserInput) {
        if (!m_attemptRunning) {
            m_attemptRunning = true;
            m_attemptStart = float(Engine::Time::GameTime());
        }
        Swipe();
        return;
    }
    if (m_pressed) {
        Engine::Input::QueuePointerUp(m_pointer);
        m_pressed = false;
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

}  // namespace Slashway
