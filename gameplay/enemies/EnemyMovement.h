#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Game::Enemies {

// A walker: during the run it closes in on the player once the player is within range, and
// keeps turning its back (its -z axis) to the player. Its body has no gravity of its own; a
// steady downward force keeps it on the ground
class EnemyMovement : public Engine::Behaviour {
public:
    bool IsMoving() const { return m_isMoving; }
    bool IsMovementEnabled() const { return m_isMovementEnabled; }
    void SetMovementEnabled(bool enabled) { m_isMovementEnabled = enabled; }

    static void Describe(Engine::FieldList<EnemyMovement>& f);

    // Metres per second
    float m_moveSpeed = 1.0f;
    // Share of the turn towards the player per second
    float m_rotationSpeed = 10.0f;
    // Squared metres: closer than this to the player it stands still
    float m_animationMinVelocityToMove = 0.1f;
    // Metres; 0 or less: the game configuration's m_enemyRangeStartMove
    float m_rangeToMove = 0.0f;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    bool MayMove(float distanceSquared) const;

    Engine::Handle<Engine::Rigidbody> _rigidbody;
    bool m_isMoving = false;
    bool m_isMovementEnabled = true;
};

}  // namespace Game::Enemies
