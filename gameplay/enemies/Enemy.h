#pragma once

#include <deque>
#include <functional>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "flow/levels/ILevelActors.h"
#include "gameplay/ActorInterfaces.h"
#include "gameplay/enemies/EnemyEnums.h"

namespace Engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Game::Pickups {
class HealthComponent;
}  // namespace Game::Pickups

namespace Game::Projectiles {
class ProjectileSpawner;
}  // namespace Game::Projectiles

namespace Game::Slicing {
class Slicable;
}  // namespace Game::Slicing

namespace Game::Enemies {

class EnemyMovement;
class EnemyShoot;

// An enemy standing along the path. It dies when the sword cuts it (or a projectile deals the
// last hit): it leaves play, plays its sound, tells the death listeners (the combo counter),
// leaves the camera a short-lived target, scatters coins on bonus levels and may slow the game
// down. One that falls out of the level is removed with its removal effect
class Enemy : public Engine::Behaviour, public Levels::ILevelEnemy, public Actors::IEnemyState {
public:
    using DeathListener = std::function<void(Enemy& enemy)>;

    // OnEnemyDied: raised once for every enemy that dies; returns an id for Unsubscribe.
    // Listeners outlive levels and remove themselves when they go
    static int SubscribeEnemyDied(DeathListener listener);
    static void UnsubscribeEnemyDied(int id);
    // Forgets every death listener
    static void ResetForTests();

    Enemy();
    ~Enemy() override;

    // A hit by a projectile: one hit point off while two or more are left, else the cut (or,
    // without a Slicable, the kill and the removal)
    void TakeDamageAndSliceOnDeath(const glm::vec3& sliceUpDir, const glm::vec3& contactPos,
                                   const glm::vec3& contactNormal);
    // Listener of the own Slicable's cut
    void OnSliced();
    // The death reaction, once; nothing for an enemy already out of play
    void OnDeath();
    // Takes the enemy out of play with its removal effect, once; the object goes when the
    // removal sequence ends
    void Remove();
    // End of the playing queued sequence
    void OnTweenKilled();
    // Plays the state "idle" from its start; for animation events
    void ResetAnimationsToIdle();
    // World position that projectiles sent back at this enemy aim at
    glm::vec3 GetProjectileTargetPos() const;
    // Pauses `sequence` and plays it once those queued before it have gone, one at a time
    void EnqueueTween(Engine::Sequence sequence);

    EnemyState State() const { return m_state; }
    EnemyType Type() const { return m_type; }
    void SetType(EnemyType type) { m_type = type; }
    bool IsTweenPlaying() const { return _tweenActive; }
    size_t QueuedTweenCount() const { return _tweenQueue.size(); }

    // ILevelEnemy
    bool IsBoss() const override { return m_type == EnemyType::Boss; }
    // IEnemyState
    bool IsRemoved() const override { return m_state == EnemyState::Removed; }

    static void Describe(Engine::FieldList<Enemy>& f);

    EnemyType m_type = EnemyType::Normal;
    // Seconds of real time; 0 or less: no slow motion
    float m_slowMotionDurationAfterDeath = 1.0f;
    // Seconds of real time the camera keeps looking where the enemy died; 0 or less: not at all
    float m_cameraTargetDurationAfterDeath = 1.0f;
    Engine::AssetRef<Engine::Template> m_onRemovePrefabToSpawn;
    Engine::Handle<Engine::Transform> m_projectileTargetTrans;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Steps that follow the change to Removed: switch off, sound, listeners, camera, coins,
    // slow motion
    void RunDeathReaction();
    void SwitchOff();
    void LeaveCameraTarget();
    void DropCoins();
    void PlayNextTween();

    Engine::Handle<Engine::Rigidbody> _rigidbody;
    Engine::Handle<Engine::Collider> _collider;
    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<EnemyMovement> _movement;
    Engine::Handle<Projectiles::ProjectileSpawner> _projectileSpawner;
    Engine::Handle<EnemyShoot> _enemyShoot;
    Engine::Handle<Pickups::HealthComponent> _healthComponent;
    Engine::Handle<Slicing::Slicable> _slicable;
    int _slicedSubscription = 0;
    std::deque<Engine::Sequence> _tweenQueue;
    Engine::Sequence _tween;
    bool _tweenActive = false;
    bool _destroying = false;
    EnemyState m_state = EnemyState::Idle;
};

}  // namespace Game::Enemies
