#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/IContactListener.h"
#include "flow/levels/ILevelActors.h"
#include "gameplay/ActorInterfaces.h"
#include "gameplay/projectiles/ProjectileParam.h"
#include "gameplay/projectiles/ProjectileType.h"

namespace Engine {
class GameObject;
class Renderer;
class Rigidbody;
}  // namespace Engine

namespace Game::Projectiles {

// A thrown object with a physics body: it flies straight, homes on a target, or follows a
// height curve in an arc towards the player's throw target. The sword cuts it, bats it away
// or sends it back to its thrower according to its type; a reflected or player-side
// projectile hurts enemies through their hit volumes
class Projectile : public Engine::Behaviour,
                   public Actors::IProjectile,
                   public Levels::ILevelProjectile,
                   public Engine::IContactListener {
public:
    // Launches it: side, owner and direction from `param` (the direction is normalised, zero
    // when shorter than 0.00001), the starting push and spin, the outline on or off
    void Create(const ProjectileParam& param, bool isOutlineEnabled = false) override;
    // It struck something: counts as a hit, then (once) the hit sound now and the object gone
    // after the configuration's projectile destroy delay
    void DestroySuccess() override;
    // DestroySuccess ran. One that destroyed itself unhit (sent back to a thrower already
    // gone) still hurts whoever it reaches before it goes.
    bool HasHit() const override { return _hasHit; }
    // Adds -direction x forceScale (m/s) to the velocity and changes sides
    void Reflect(float forceScale);
    // Homes on the thrower, kinematic, (1 + forceScale) times as fast; only once. With the
    // thrower gone it destroys itself instead
    void ReflectBackToOwner(float forceScale);
    // Marks it reflected, changes sides, plays the sound and the reflect effect
    void ReflectShared();
    // "Projectile_Reflected" once reflected, else "Projectile_Player" or "Projectile_Enemy" by
    // side; on the object and every object below it
    void SetLayer();
    // Where homing aims: the player's projectile target, or the target enemy's target point
    glm::vec3 GetTargetPos() const;
    // Where the arc lands: the player's throw target plus the random offset drawn at creation,
    // or the target enemy's target point
    glm::vec3 GetThrowtargetPos() const;
    // Faces along `dir` when m_updateRotation is set; a zero direction leaves it as it is
    void SetRotation(const glm::vec3& dir);

    void OnCollisionEnter(const Engine::Collision& collision) override;

    ProjectileType Type() const { return m_type; }
    bool IsPlayer() const { return _isPlayer; }
    bool IsReflected() const { return _isReflected; }
    // Going, for whatever reason
    bool IsDestroyed() const { return _destroyed; }
    bool IsGuidedMissile() const { return m_guidedMissile; }
    float Speed() const { return m_speed; }
    glm::vec3 Direction() const { return _direction; }
    // Null once gone (or sent back to)
    Engine::GameObject* Owner() const;
    // The homing target (the player, or the enemy it is sent back to); null when none
    Engine::GameObject* Target() const;
    glm::vec3 RandomTargetOffset() const { return _calcRndtargetOffset; }
    Engine::Rigidbody* Body() const;

    static void Describe(Engine::FieldList<Projectile>& f);

    ProjectileType m_type = ProjectileType::Slicable;
    float m_speed = 5.0f;
    // Arcs towards the player along m_guidedMissileCurve: height over the arc's progress 0..1
    bool m_guidedMissile = false;
    Engine::AnimationCurve m_guidedMissileCurve;
    // Spawned on hitting the player or an enemy body
    Engine::AssetRef<Engine::Template> m_onSuccessHitObjToSpawn;
    Engine::AssetRef<Engine::Template> m_spawnOnReflect;
    // The outline shell, shown only when Create asks for it
    Engine::Handle<Engine::Renderer> outline;
    // Applied once at creation, in the projectile's own axes, as a force (N·m over one step)
    glm::vec3 m_startTorque{0.0f};
    bool m_updateRotation = true;
    // Half-ranges of the random offset added to the arc's target
    glm::vec3 m_rndTargetOffset{0.0f};

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void FlyTowards(const glm::vec3& targetPoint, float step);
    void FlyArc(const glm::vec3& targetPoint, float step);
    void HitProtector(Engine::GameObject& touched, const Engine::Collision& collision);
    void Drop();
    // The effects and the delayed destruction of DestroySuccess, without counting a hit
    void DestroyUnhit();

    glm::vec3 _calcRndtargetOffset{0.0f};
    Engine::Handle<Engine::Rigidbody> _rigidbody;
    glm::vec3 _direction{0.0f};
    bool _isPlayer = false;
    bool _destroyed = false;
    bool _hasHit = false;
    Engine::Handle<Engine::GameObject> _owner;
    Engine::Handle<Engine::GameObject> _targetObj;
    float _startHeight = 0.0f;
    glm::vec3 _lastOwnerPos{0.0f};
    float _oldX = -1.0f;
    bool _isReflected = false;
};

}  // namespace Game::Projectiles
