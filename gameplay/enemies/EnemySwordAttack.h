#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Game::Enemies {

class EnemyMovement;

// A sword fighter: swings while the player is within range, and may stand still to do so.
// The hurt comes from its sword's shapes on the layer "EnemySword" touching the player
class EnemySwordAttack : public Engine::Behaviour {
public:
    bool IsAttacking() const { return _isAttacking; }

    static void Describe(Engine::FieldList<EnemySwordAttack>& f);

    // Metres
    float m_startAttackRange = 7.0f;
    bool m_stopMovementOnAttack = false;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<EnemyMovement> _enemyMovement;
    bool _isAttacking = false;
};

}  // namespace Game::Enemies
