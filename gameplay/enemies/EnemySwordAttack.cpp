#include "gameplay/enemies/EnemySwordAttack.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/managers/Services.h"
#include "gameplay/enemies/EnemyMovement.h"
#include "gameplay/player/Player.h"

namespace Game::Enemies {

void EnemySwordAttack::Describe(Engine::FieldList<EnemySwordAttack>& f) {
    f.Field("m_startAttackRange", &EnemySwordAttack::m_startAttackRange);
    f.Field("m_stopMovementOnAttack", &EnemySwordAttack::m_stopMovementOnAttack);
}

void EnemySwordAttack::Awake() {
    _animator = GetComponentInChildren<Engine::Animator>(true);
    _enemyMovement = GetComponent<EnemyMovement>();
}

void EnemySwordAttack::Update() {
    Players::Player* player = Players::Player::Current();
    _isAttacking = false;
    if (player) {
        glm::vec3 toPlayer = player->GetTransform()->Position() - GetTransform()->Position();
        _isAttacking = glm::dot(toPlayer, toPlayer) < m_startAttackRange * m_startAttackRange;
    }
    if (Engine::Animator* animator = _animator.Get()) animator->SetBool("sword_attack", _isAttacking);
    if (m_stopMovementOnAttack)
        if (EnemyMovement* movement = _enemyMovement.Get()) movement->SetMovementEnabled(!_isAttacking);
}

}  // namespace Game::Enemies
