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
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "gameplay/ActorInterfaces.h"
#include "gameplay/player/Player.h"
#include "gameplay/sword/Sword.h"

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

bool AutoplayBot::ChooseTarget(glm::vec3& target) const {
    LevelManager* level = LevelManager::Instance();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!level || !camera) return false;
    const Engine::Transform* eye = camera->GetTransform();
    const glm::vec3 from = eye->Position(), forward = eye->Forward();
    static const int enemyProjectileLayer = Engine::Layers::NameToLayer("Projectile_Enemy");

    // Nearest in front first; a class further down the list only when the ones above have
    // nothing within its reach
    struct Class {
        float reach;
        bool found = false;
        float best = 0.0f;
        glm::vec3 at{0.0f};
    };
    Class projectiles{7.0f}, enemies{9.0f}, others{7.0f};
    auto consider = [&](Class& c, const Engine::GameObject* object) {
        if (!object->ActiveInHierarchy()) return;
        glm::vec3 at = object->GetTransform()->Position() + glm::vec3(0.0f, 0.2f, 0.0f);
        glm::vec3 to = at - from;
        float ahead = glm::dot(to, forward);
        float distance = glm::length(to);
        if (ahead < 0.6f || distance > c.reach) return;
        if (!c.found || distance < c.best) c = Class{c.reach, true, distance, at};
    };
    Engine::GameObject* root = level->GetGameObject();
    for (auto* projectile : root->GetComponentsInChildren<Game::Actors::IProjectile>()) {
        auto* object = dynamic_cast<Engine::Component*>(projectile)->GetGameObject();
        if (object->Layer() == enemyProjectileLayer) consider(projectiles, object);
    }
    for (auto* enemy : root->GetComponentsInChildren<Game::Actors::IEnemyState>())
        if (!enemy->IsRemoved()) consider(enemies, dynamic_cast<Engine::Component*>(enemy)->GetGameObject());
    for (auto* slicable : root->GetComponentsInChildren<Game::Actors::ISlicable>()) {
        auto* object = dynamic_cast<Engine::Component*>(slicable)->GetGameObject();
        if (!object->GetComponent<Game::Actors::IEnemyState>() && !object->GetComponent<Game::Actors::IProjectile>())
            consider(others, object);
    }
    for (const Class* c : {&projectiles, &enemies, &others})
        if (c->found) {
            target = c->at;
            return true;
        }
    return false;
}

void AutoplayBot::Swipe() {
    glm::vec2 screen = glm::vec2(Engine::Input::ScreenSize());
    glm::vec2 centre = screen * 0.5f;
    float t = float(m_swipeFrame++) / 20.0f;
    // With nothing to aim at: a slow figure of eight around the screen centre
    glm::vec2 next = centre + glm::vec2(std::sin(t) * screen.x * 0.3f, std::sin(2.0f * t) * screen.y * 0.12f);

    auto* player = dynamic_cast<Game::Players::Player*>(GameManager::Instance()->Player());
    Game::Players::Sword* sword = player ? player->GetSword() : nullptr;
    Engine::Camera* camera = Engine::Camera::Main();
    glm::vec3 target;
    if (m_pressed && sword && sword->far && camera && ChooseTarget(target)) {
        // Move the finger by what brings the blade's far point over the target, plus a
        // sweep across it: a cut needs the blade moving through
        glm::vec2 aim = glm::vec2(camera->WorldToScreenPoint(target));
        glm::vec2 blade = glm::vec2(camera->WorldToScreenPoint(sword->far->Position()));
        const auto& config = sword->Config();
        float gain = std::max(config.sensitivity * config.factorFar, 0.1f);
        glm::vec2 sweep(std::cos(t * 3.0f) * screen.x * 0.18f, std::sin(t * 6.0f) * screen.y * 0.05f);
        glm::vec2 step = (aim + sweep - blade) / gain;
        float length = glm::length(step);
        const float maxStep = screen.x * 0.12f;  // a quick finger, not a teleport
        if (length > maxStep) step *= maxStep / length;
        next = m_pointer + step;
    }
    MoveFinger(next);
}

// Presses, drags, and lifts and presses again near the centre when the finger would leave
// the screen, as a player does on a phone
void AutoplayBot::MoveFinger(glm::vec2 to) {
    glm::vec2 screen = glm::vec2(Engine::Input::ScreenSize());
    if (m_repress) {
        m_repress = false;
        m_pointer = screen * 0.5f;
        Engine::Input::QueuePointerDown(m_pointer);
        m_pressed = true;
        return;
    }
    if (!m_pressed) {
        m_pointer = to;
        Engine::Input::QueuePointerDown(m_pointer);
        m_pressed = true;
        return;
    }
    const float margin = 4.0f;
    if (to.x < margin || to.y < margin || to.x > screen.x - margin || to.y > screen.y - margin) {
        Release();
        m_repress = true;
        return;
    }
    m_pointer = to;
    Engine::Input::QueuePointerMove(m_pointer);
}

void AutoplayBot::Release() {
    if (!m_pressed) return;
    Engine::Input::QueuePointerUp(m_pointer);
    m_pressed = false;
}

}  // namespace Slashway
