#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/IContactListener.h"
#include "flow/levels/ILevelActors.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game::Players {

class Player;

// Marks a collision shape of an enemy's weapon whose touch always hurts the player
class PlayerDeathCollider : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<PlayerDeathCollider>&) {}
};

// A trigger volume that sets the player's path speed on entry and, unless told to keep it,
// gives the default speed back on exit
class PlayerSpeedTrigger : public Engine::Behaviour, public Engine::IContactListener {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    float m_speed = 0.0f;
    bool m_keepSpeedOnExit = true;

    static void Describe(Engine::FieldList<PlayerSpeedTrigger>& f);

protected:
    void OnDestroy() override;

private:
    Engine::Handle<Player> _player;
};

// While the player is inside, the level it belongs to allows no slow motion
class NoSlowMotionZone : public Engine::Behaviour,
                         public Engine::IContactListener,
                         public Game::Levels::ILevelNoSlowMotionZone {
public:
    ~NoSlowMotionZone() override;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // The player inside, or null
    Game::Players::Player* GetPlayer() const { return m_player.Get(); }
    bool HoldsPlayer(const Engine::GameObject& player) const override;
    // Some zone of the world, of any level, holds `player`
    static bool Holds(const Game::Players::Player* player);

    static void Describe(Engine::FieldList<NoSlowMotionZone>&) {}

protected:
    void Awake() override;

private:
    Engine::Handle<Player> m_player;
};

// Switches level objects on and off when the player passes
class ActivateObjectTrigger : public Engine::Behaviour, public Engine::IContactListener {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    std::vector<Engine::Handle<Engine::GameObject>> m_objectsToEnable;
    std::vector<Engine::Handle<Engine::GameObject>> m_objectsToDisable;

    static void Describe(Engine::FieldList<ActivateObjectTrigger>& f);
};

}  // namespace Game::Players
