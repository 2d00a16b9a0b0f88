#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/IContactListener.h"

namespace Game::Enemies {

class Enemy;

// A hit volume on an enemy: the player's knives and reflected projectiles that enter it hit
// the enemy and are spent
class EnemyTriggerCollider : public Engine::Behaviour, public Engine::IContactListener {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Describe(Engine::FieldList<EnemyTriggerCollider>&) {}

protected:
    void Awake() override;

private:
    Engine::Handle<Enemy> _enemy;
};

}  // namespace Game::Enemies
