#include "gameplay/player/LevelTriggers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "flow/levels/LevelManager.h"
#include "gameplay/player/Player.h"

namespace Game::Players {

namespace {

bool IsOnPlayerLayer(const Engine::Collider& other) {
    const int playerLayer = Engine::Layers::NameToLayer("Player");
    return other.GetGameObject()->Layer() == playerLayer;
}

// The player of the entering shape: on its own object or, for a shape on a child, above it
Player* PlayerOf(const Engine::Collider& other) { return other.GetGameObject()->GetComponentInParent<Player>(); }

std::vector<NoSlowMotionZone*>& Zones() {
    static std::vector<NoSlowMotionZone*> zones;
    return zones;
}

}  // namespace

// --- PlayerSpeedTrigger ---

void PlayerSpeedTrigger::Describe(Engine::FieldList<PlayerSpeedTrigger>& f) {
    f.Field("m_speed", &PlayerSpeedTrigger::m_speed);
    f.Field("m_keepSpeedOnExit", &PlayerSpeedTrigger::m_keepSpeedOnExit);
}

void PlayerSpeedTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!IsOnPlayerLayer(other)) return;
    Player* player = PlayerOf(other);
    if (!player || !player->IsAlive()) return;
    player->GetSplineMovement()->SetSpeed(m_speed);
    _player = player;
}

void PlayerSpeedTrigger::OnTriggerExit(Engine::Collider& other) {
    if (!IsOnPlayerLayer(other) || m_keepSpeedOnExit) return;
    Player* player = _player.Get();
    if (player && player->IsAlive()) player->SetSpeed(player->GetDefaultSpeed());
}

void PlayerSpeedTrigger::OnDestroy() {
    // When the level goes away with its player there is nobody left to reset
    if (!Levels::LevelManager::Instance()) return;
    if (Player* player = Player::Current()) player->SetToDefaultSpeedOrGreater();
}

// --- NoSlowMotionZone ---

NoSlowMotionZone::~NoSlowMotionZone() { std::erase(Zones(), this); }

void NoSlowMotionZone::Awake() { Zones().push_back(this); }

void NoSlowMotionZone::OnTriggerEnter(Engine::Collider& other) {
    if (Player* player = other.GetGameObject()->GetComponent<Player>()) m_player = player;
}

void NoSlowMotionZone::OnTriggerExit(Engine::Collider& other) {
    if (m_player && other.GetGameObject() == m_player->GetGameObject()) m_player = {};
}

bool NoSlowMotionZone::HoldsPlayer(const Engine::GameObject& player) const {
    const Player* inside = m_player.Get();
    return IsActiveAndEnabled() && inside && inside->GetGameObject() == &player;
}

bool NoSlowMotionZone::Holds(const Player* player) {
    if (!player) return false;
    return std::any_of(Zones().begin(), Zones().end(), [player](const NoSlowMotionZone* zone) {
        return zone->IsActiveAndEnabled() && zone->m_player.Get() == player;
    });
}

// --- ActivateObjectTrigger ---

void ActivateObjectTrigger::Describe(Engine::FieldList<ActivateObjectTrigger>& f) {
    f.Field("m_objectsToEnable", &ActivateObjectTrigger::m_objectsToEnable);
    f.Field("m_objectsToDisable", &ActivateObjectTrigger::m_objectsToDisable);
}

void ActivateObjectTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!other.GetGameObject()->GetComponent<Player>()) return;
    for (auto& object : m_objectsToEnable)
        if (Engine::GameObject* target = object.Get()) target->SetActive(true);
    for (auto& object : m_objectsToDisable)
        if (Engine::GameObject* target = object.Get()) target->SetActive(false);
}

}  // namespace Game::Players
