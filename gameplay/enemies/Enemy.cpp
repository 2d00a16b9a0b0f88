#include "gameplay/enemies/Enemy.h"

#include <utility>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/pool/DestroyTimer.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "flow/cameras/CameraTarget.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/enemies/EnemyMovement.h"
#include "gameplay/enemies/EnemyShoot.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/player/Player.h"
#include "gameplay/projectiles/ProjectileSpawner.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"

namespace Game::Enemies {
namespace {

constexpr const char* kTag = "ENEMIES";

struct DeathListeners {
    std::vector<std::pair<int, Enemy::DeathListener>> listeners;
    int nextId = 1;
};

DeathListeners& Listeners() {
    static DeathListeners listeners;
    return listeners;
}

Engine::Transform* LevelRoot() {
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    return level ? level->GetTransform() : nullptr;
}

Players::SwordCollisionHandler* PlayerSwordHandler() {
    Players::Player* player = Players::Player::Current();
    Players::Sword* sword = player ? player->GetSword() : nullptr;
    return sword ? sword->GetSwordCollisionHandler() : nullptr;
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

void Enemy::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    _collider = GetComponent<Engine::Collider>();
    _animator = GetComponentInChildren<Engine::Animator>(true);
    _movement = GetComponent<EnemyMovement>();
    _projectileSpawner = GetComponent<Projectiles::ProjectileSpawner>();
    _enemyShoot = GetComponent<EnemyShoot>();
    _healthComponent = GetComponent<Pickups::HealthComponent>();
    _slicable = GetComponent<Slicing::Slicable>();
    if (Slicing::Slicable* slicable = _slicable.Get()) {
        Engine::Handle<Enemy> self(this);
        _slicedSubscription = slicable->OnSlicedEvent.Add([self] {
            if (Enemy* enemy = self.Get()) enemy->OnSliced();
        });
    }
}

void Enemy::Update() {
    if (Engine::Animator* animator = _animator.Get()) {
        EnemyMovement* movement = _movement.Get();
        animator->SetBool("moving", movement && movement->IsMoving());
        if (EnemyShoot* shooter = _enemyShoot.Get()) animator->SetBool("shooting", shooter->IsShooting());
    }

    PlayNextTween();

    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    const float killY = config ? config->m_killY : -10.0f;
    if (GetTransform()->Position().y < killY && !IsRemoved()) Remove();
}

void Enemy::OnDestroy() {
    _destroying = true;
    if (Slicing::Slicable* slicable = _slicable.Get()) slicable->OnSlicedEvent.Remove(_slicedSubscription);
    _slicedSubscription = 0;
    _tween.Kill();
    for (Engine::Sequence& queued : _tweenQueue) queued.Kill();
    _tweenQueue.clear();
    _tweenActive = false;
}

void Enemy::PlayNextTween() {
    // A queued tween killed by someone else ends its turn too
    if (_tweenActive && !_tween.IsActive()) _tweenActive = false;
    while (!_tweenActive && !_tweenQueue.empty()) {
        Engine::Sequence next = _tweenQueue.front();
        _tweenQueue.pop_front();
        if (!next.IsActive()) continue;
        _tween = next;
        _tweenActive = true;
        _tween.Play();
    }
}

void Enemy::EnqueueTween(Engine::Sequence sequence) {
    sequence.Pause();
    _tweenQueue.push_back(sequence);
}

void Enemy::TakeDamageAndSliceOnDeath(const glm::vec3& sliceUpDir, const glm::vec3& contactPos,
                                      const glm::vec3& contactNormal) {
    Pickups::HealthComponent* health = _healthComponent.Get();
    if (health && health->Health() >= 2) {
        health->TakeDamage(1);
        return;
    }
    Players::SwordCollisionHandler* handler = _slicable ? PlayerSwordHandler() : nullptr;
    if (!handler) {
        // Nothing can cut it: the last hit still kills it, and it leaves with its removal effect
        if (IsRemoved()) return;
        Remove();
        RunDeathReaction();
        return;
    }
    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    handler->SliceObject(GetGameObject(), config ? config->m_sliceForce : 10.0f, sliceUpDir, contactPos, contactNormal,
                         glm::vec3(0.0f));
}

void Enemy::OnSliced() { OnDeath(); }

void Enemy::OnDeath() {
    if (IsRemoved()) return;
    m_state = EnemyState::Removed;
    RunDeathReaction();
}

void Enemy::RunDeathReaction() {
    SwitchOff();
    Managers::Services::Current().playSound("enemy_death");
    // A copy: a listener may subscribe or unsubscribe while it is told
    const auto listeners = Listeners().listeners;
    for (const auto& entry : listeners)
        if (entry.second) entry.second(*this);
    LeaveCameraTarget();
    DropCoins();
    if (m_slowMotionDurationAfterDeath > 0.0f)
        Managers::Services::Current().startDefaultSlowMotion(true, m_slowMotionDurationAfterDeath);
}

void Enemy::SwitchOff() {
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Discrete);
        body->SetIsKinematic(true);
    }
    if (EnemyMovement* movement = _movement.Get()) movement->SetEnabled(false);
    if (Projectiles::ProjectileSpawner* spawner = _projectileSpawner.Get()) spawner->SetEnabled(false);
    if (EnemyShoot* shooter = _enemyShoot.Get()) shooter->SetEnabled(false);
    for (Levels::CameraTarget* target : GetGameObject()->GetComponentsInChildren<Levels::CameraTarget>(true))
        target->SetEnabled(false);
}

// The camera keeps looking where the enemy fell for a moment instead of swinging away at once
void Enemy::LeaveCameraTarget() {
    if (m_cameraTargetDurationAfterDeath <= 0.0f) return;
    Levels::CameraTarget* target = GetGameObject()->GetComponentInChildren<Levels::CameraTarget>(true);
    if (!target) return;
    Engine::GameObject* temp = Engine::GameObject::Create("TempCameraTarget", LevelRoot());
    temp->GetTransform()->SetPosition(target->GetTransform()->Position());
    temp->AddComponent<Levels::CameraTarget>()->SetMaxRange(target->MaxRange());
    temp->AddComponent<Helpers::DestroyTimer>()->SetDuration(m_cameraTargetDurationAfterDeath);
}

void Enemy::DropCoins() {
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    if (!level || !level->IsBonusLevel()) return;
    Pickups::DroppedObject::Spawn(Pickups::DroppedObject::RandomDropCount(), GetTransform()->Position());
}

void Enemy::Remove() {
    if (IsRemoved()) return;
    m_state = EnemyState::Removed;

    Engine::Handle<Enemy> self(this);
    Engine::Sequence removal = Engine::Sequence::Create();
    removal.AppendCallback([self] {
        Enemy* enemy = self.Get();
        if (!enemy || !enemy->m_onRemovePrefabToSpawn.IsSet()) return;
        auto effect = Engine::Assets::LoadTemplate(enemy->m_onRemovePrefabToSpawn);
        if (!effect) {
            Engine::Log::Warning(kTag, "No removal effect '" + enemy->m_onRemovePrefabToSpawn.address + "' for '" +
                                           enemy->GetGameObject()->Name() + "'");
            return;
        }
        if (Engine::GameObject* spawned = effect->Instantiate(LevelRoot()))
            spawned->GetTransform()->SetPosition(enemy->GetTransform()->Position());
    });
    removal.OnKill([self] {
        if (Enemy* enemy = self.Get()) enemy->OnTweenKilled();
    });
    EnqueueTween(removal);
}

void Enemy::OnTweenKilled() {
    _tweenActive = false;
    if (!_destroying) Engine::Object::Destroy(GetGameObject());
}

void Enemy::ResetAnimationsToIdle() {
    Engine::Animator* animator = _animator.Get();
    if (animator && animator->HasState(0, "idle")) animator->Play("idle", 0, 0.0f);
}

glm::vec3 Enemy::GetProjectileTargetPos() const {
    Engine::Transform* target = m_projectileTargetTrans.Get();
    return target ? target->Position() : GetTransform()->Position();
}

}  // namespace Game::Enemies
