#include "gameplay/enemies/Enemy.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::Enemies {
namespace {

struct DeathListeners {
    std::vector<std::pair<int, Enemy::DeathListener>> listeners;
    int nextId = 1;
};

DeathListeners& Listeners() {
    static DeathListeners listeners;
    return listeners;
}

}  // namespace

int Enemy::SubscribeEnemyDied(DeathListener listener) {
    int id = Listeners().nextId++;
    Listeners().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Enemy::UnsubscribeEnemyDied(int id) {
    std::erase_if(Listeners().listeners, [id](const auto& entry) { return entry.first == id; });
}

void Enemy::ResetForTests() { Listeners() = DeathListeners{}; }

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

void Enemy::Describe(Engine::FieldList<Enemy>& f) {
    f.Field("m_type", &Enemy::m_type);
    f.Field("m_slowMotionDurationAfterDeath", &Enemy::m_slowMotionDurationAfterDeath);
    f.Field("m_cameraTargetDurationAfterDeath", &Enemy::m_cameraTargetDurationAfterDeath);
    f.Field("m_onRemovePrefabToSpawn", &Enemy::m_onRemovePrefabToSpawn);
    f.Field("m_projectileTargetTrans", &Enemy::m_projectileTargetTrans);
}

void Enemy::Awake() {}
void Enemy::Update() {}
void Enemy::OnDestroy() {}

void Enemy::TakeDamageAndSliceOnDeath(const glm::vec3&, const glm::vec3&, const glm::vec3&) {}
void Enemy::OnSliced() { OnDeath(); }
void Enemy::OnDeath() {
    if (m_state == EnemyState::Removed) return;
    m_state = EnemyState::Removed;
}
void Enemy::Remove() {}
void Enemy::OnTweenKilled() { _tweenActive = false; }
void Enemy::ResetAnimationsToIdle() {}

glm::vec3 Enemy::GetProjectileTargetPos() const {
    Engine::Transform* target = m_projectileTargetTrans.Get();
    return target ? target->Position() : GetTransform()->Position();
}

void Enemy::EnqueueTween(Engine::Sequence sequence) { _tweenQueue.push_back(sequence); }

}  // namespace Game::Enemies
