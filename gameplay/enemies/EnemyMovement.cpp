#include "gameplay/enemies/EnemyMovement.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/player/Player.h"

namespace Game::Enemies {
namespace {

// The walker's own weight, in newtons on a body of any mass, in place of the gravity it has
// switched off
constexpr float kDownForce = 9.81f;

bool LevelInRun() {
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    return level && level->State() == Levels::LevelState::UserInput;
}

}  // namespace

void EnemyMovement::Describe(Engine::FieldList<EnemyMovement>& f) {
    f.Field("m_moveSpeed", &EnemyMovement::m_moveSpeed);
    f.Field("m_rotationSpeed", &EnemyMovement::m_rotationSpeed);
    f.Field("m_animationMinVelocityToMove", &EnemyMovement::m_animationMinVelocityToMove);
    f.Field("m_rangeToMove", &EnemyMovement::m_rangeToMove);
}

void EnemyMovement::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetUseGravity(false);
}

bool EnemyMovement::MayMove(float distanceSquared) const {
    float range = m_rangeToMove;
    if (range <= 0.0f) {
        const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
        range = config ? config->m_enemyRangeStartMove : 7.0f;
    }
    return m_isMovementEnabled && distanceSquared < range * range && distanceSquared > m_animationMinVelocityToMove &&
           m_moveSpeed > 0.0f && LevelInRun() && !Managers::Services::Current().isTutorialLevel();
}

void EnemyMovement::FixedUpdate() {
    Engine::Rigidbody* body = _rigidbody.Get();
    Players::Player* player = Players::Player::Current();
    if (!body) return;
    Engine::Transform* self = body->GetTransform();
    const float step = Engine::Time::DeltaTime();

    glm::vec3 toPlayer = player ? player->GetTransform()->Position() - self->Position() : glm::vec3(0.0f);
    const float distanceSquared = glm::dot(toPlayer, toPlayer);
    const float length = glm::sqrt(distanceSquared);
    const glm::vec3 dir = length < 0.00001f ? glm::vec3(0.0f) : toPlayer / length;
    const glm::vec3 flat(dir.x, 0.0f, dir.z);

    m_isMoving = player && MayMove(distanceSquared);
    if (m_isMoving) {
        if (body->IsKinematic()) {
            body->MovePosition(self->Position() + flat * m_moveSpeed * step);
        } else {
            glm::vec3 velocity = body->Velocity();
            body->SetVelocity({dir.x * m_moveSpeed, velocity.y, dir.z * m_moveSpeed});
        }
    }

    // The model's back faces the player: a half turn on the look towards it
    const glm::quat facing = Engine::Math::Euler(0.0f, 180.0f, 0.0f) * Engine::Math::LookRotation(flat);
    body->MoveRotation(Engine::Math::Slerp(self->Rotation(), facing, std::clamp(m_rotationSpeed * step, 0.0f, 1.0f)));

    body->AddForce({0.0f, -kDownForce, 0.0f}, Engine::ForceMode::Force);
}

}  // namespace Game::Enemies
