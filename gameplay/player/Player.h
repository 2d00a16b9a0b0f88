#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Timer.h"
#include "core/config/DeathAnimationConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/IContactListener.h"
#include "engine/physics/RaycastHit.h"
#include "flow/IPlayer.h"
#include "flow/levels/ILevelActors.h"
#include "gameplay/player/SplineMovement.h"
#include "gameplay/sword/Sword.h"

namespace Engine {
class Animator;
class CapsuleCollider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Game::Components {
class EgoCamera;
class SmoothLookAt;
class Vignette;
}  // namespace Game::Components

namespace Game::Players {

// The character: one object carried along the level's path, holding the camera rig, the sword
// and the weapon models. It keeps the health, takes hits from enemies, their swords and their
// projectiles, dies with a camera drop, throws knives with the throwing-knife weapon, and
// starts the run on the first swipe
class Player : public Engine::Behaviour, public IPlayer, public Levels::ILevelPlayer, public Engine::IContactListener {
public:
    Player();

    // The services' current player when it is one of these, else null
    static Player* Current();

    // IPlayer
    void Init(Engine::Spline* spline, std::shared_ptr<const Data::Configs::PlayerConfig> playerConfig) override;
    float PathProgress() const override {
        const Game::Players::SplineMovement* movement = splineMovement.Get();
        return movement ? movement->Progress() : 0.0f;
    }

    // ILevelPlayer
    bool HasReachedEnd() const override;
    float PathSpeed() const override;
    void StartPathMovement() override;
    bool IsInNoSlowMotionZone() const override;

    void SetGameplayEnabled(bool enabled);
    // Speed changes do nothing once the player is dead
    void SetSpeed(float speed);
    float GetDefaultSpeed() const;
    void SetToDefaultSpeedOrGreater();

    void TakeDamage();
    void Die();
    // Only with the throwing knife equipped and during a run
    void TryThrowKnife();
    // Hands the sword to the scripted swing and back; called from animation events
    void StartSwordAnimation(const std::string& triggerName);
    void EndSwordAnimation();
    void StopMoveBackTimer() { _moveBackTimer.Stop(); }
    // Authoring helper: finds the parts of a freshly built player object
    void SerializeFields();

    void OnCollisionEnter(const Engine::Collision& collision) override;

    bool IsAlive() const { return _isAlive; }
    int Health() const { return _health; }
    bool IsMovingBack() const;
    glm::vec3 ProjectileTargetPosition() const;
    glm::vec3 ThrowTargetPosition() const;
    Game::Players::Sword* GetSword() const { return sword.Get(); }
    Game::Players::SplineMovement* GetSplineMovement() const { return splineMovement.Get(); }

    static void Describe(Engine::FieldList<Player>& f);

    Engine::Handle<Engine::Transform> cameraRoot;
    Engine::Handle<Engine::GameObject> kunaiSkin;
    Engine::Handle<Engine::GameObject> laserSkin;
    Engine::Handle<Engine::GameObject> swordRoot;
    Engine::Handle<Engine::Transform> swordSkinsRoot;
    Engine::Handle<Engine::Transform> trailSkinsRoot;
    Engine::Handle<Engine::Transform> projectileTargetRoot;
    Engine::Handle<Engine::Transform> projectileThrowTargetRoot;
    Engine::Handle<Engine::Transform> projectileSpawnRoot;
    Engine::Handle<Engine::Animator> swordAnimator;
    Engine::Handle<Engine::Animator> kunaiAnimator;
    Engine::Handle<Engine::Animator> laserAnimator;
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Components::Vignette> vignette;
    Engine::Handle<Game::Players::Sword> sword;
    Engine::Handle<Game::Players::SplineMovement> splineMovement;
    Engine::Handle<Components::SmoothLookAt> smoothLookAt;
    Engine::Handle<Components::EgoCamera> egoCamera;
    Engine::Handle<Engine::Rigidbody> rigidBody;
    Engine::Handle<Engine::CapsuleCollider> capsuleCollider;

protected:
    void Start() override;
    void Update() override;

private:
    void PlayDeathAnimation();
    void UpdateWeaponModels();

    int _health = 0;
    std::vector<Engine::RaycastHit> _hits;
    std::shared_ptr<const Data::Configs::DeathAnimationConfig> _deathAnimationConfig;
    // Kept as hooks: nothing in the game starts them
    Helpers::Timer _moveBackTimer;
    Helpers::Timer _invulnerableTimer;
    bool _isAlive = true;
};

}  // namespace Game::Players
