#include "gameplay/projectiles/Projectile.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/effects/BasicRotator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "flow/managers/Services.h"
#include "gameplay/LevelSpawning.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/player/Player.h"
#include "gameplay/projectiles/Protector.h"

namespace Game::Projectiles {
namespace {

// Closer than this the target point counts as reached (a squared distance)
constexpr float kArrivedDistanceSq = 0.01f;

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// An object whose destruction was asked for counts as gone at once: it leaves at the end of
// the frame, and nothing should aim at it meanwhile
Engine::GameObject* Alive(const Engine::Handle<Engine::GameObject>& handle) {
    Engine::GameObject* object = handle.Get();
    return object && !object->IsDestroying() ? object : nullptr;
}

void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Engine::Transform* child : object.GetTransform()->Children())
        SetLayerRecursively(*child->GetGameObject(), layer);
}

float ReflectForce() {
    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    return config ? config->m_projectileReflectForce : 10.0f;
}

}  // namespace

void Projectile::Describe(Engine::FieldList<Projectile>& f) {
    f.Field("m_type", &Projectile::m_type);
    f.Field("m_speed", &Projectile::m_speed);
    f.Field("m_guidedMissile", &Projectile::m_guidedMissile);
    f.Field("m_guidedMissileCurve", &Projectile::m_guidedMissileCurve);
    f.Field("m_onSuccessHitObjToSpawn", &Projectile::m_onSuccessHitObjToSpawn);
    f.Field("m_spawnOnReflect", &Projectile::m_spawnOnReflect);
    f.Field("outline", &Projectile::outline);
    f.Field("m_startTorque", &Projectile::m_startTorque);
    f.Field("m_updateRotation", &Projectile::m_updateRotation);
    f.Field("m_rndTargetOffset", &Projectile::m_rndTargetOffset);
}

void Projectile::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    if (glm::dot(m_rndTargetOffset, m_rndTargetOffset) >= 1e-10f) {
        for (int axis = 0; axis < 3; ++axis)
            _calcRndtargetOffset[axis] = Engine::Random::Range(-m_rndTargetOffset[axis], m_rndTargetOffset[axis]);
    }
}

Engine::GameObject* Projectile::Owner() const { return Alive(_owner); }

Engine::GameObject* Projectile::Target() const { return Alive(_targetObj); }

Engine::Rigidbody* Projectile::Body() const { return _rigidbody.Get(); }

void Projectile::Create(const ProjectileParam& param, bool isOutlineEnabled) {
    _direction = NormalisedOrZero(param.direction);
    _isPlayer = param.isPlayer;
    _owner = param.owner;
    _lastOwnerPos = param.owner ? param.owner->GetTransform()->Position() : GetTransform()->Position();
    SetLayer();

    Engine::Rigidbody* body = _rigidbody.Get();
    if (body && !body->IsKinematic() && !m_guidedMissile)
        body->AddForce(_direction * m_speed, Engine::ForceMode::VelocityChange);

    if (glm::dot(_direction, _direction) > 0.0f) GetTransform()->SetRotation(Engine::Math::LookRotation(_direction));
    if (body) body->AddRelativeTorque(m_startTorque, Engine::ForceMode::Force);
    if (Engine::Renderer* shell = outline.Get()) shell->SetEnabled(isOutlineEnabled);
}

void Projectile::SetLayer() {
    const char* name = _isReflected ? "Projectile_Reflected" : _isPlayer ? "Projectile_Player" : "Projectile_Enemy";
    const int layer = Engine::Layers::NameToLayer(name);
    if (layer < 0) return;
    SetLayerRecursively(*GetGameObject(), layer);
}

void Projectile::DestroySuccess() {
    _hasHit = true;
    DestroyUnhit();
}

void Projectile::DestroyUnhit() {
    if (_destroyed) return;
    _destroyed = true;
    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    Engine::Object::Destroy(GetGameObject(), config ? config->m_projectileDestroyDelay : 1.0f);
    Managers::Services::Current().playSound("projectile_hit_success");
}

void Projectile::ReflectShared() {
    _isReflected = true;
    _isPlayer = !_isPlayer;
    SetLayer();
    Managers::Services::Current().playSound("projectile_reflect");
    Engine::Rigidbody* body = _rigidbody.Get();
    SpawnUnderLevel(m_spawnOnReflect, body ? body->GetTransform()->Position() : GetTransform()->Position(), false);
}

void Projectile::Reflect(float forceScale) {
    if (Engine::Rigidbody* body = _rigidbody.Get())
        body->AddForce(-_direction * forceScale, Engine::ForceMode::VelocityChange);
    ReflectShared();
}

void Projectile::ReflectBackToOwner(float forceScale) {
    if (_isReflected) return;
    Engine::GameObject* owner = Owner();
    if (!owner) {
        // Nobody to send it to: it goes, still on the enemy's side and still dangerous
        DestroyUnhit();
        return;
    }
    _targetObj = owner;
    _owner.Reset();
    m_speed *= 1.0f + forceScale;
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    ReflectShared();
}

glm::vec3 Projectile::GetTargetPos() const {
    Engine::GameObject* target = Target();
    if (!target) return GetTransform()->Position();
    if (auto* player = target->GetComponent<Players::Player>()) return player->ProjectileTargetPosition();
    if (auto* enemy = target->GetComponent<Enemies::Enemy>()) return enemy->GetProjectileTargetPos();
    return target->GetTransform()->Position();
}

glm::vec3 Projectile::GetThrowtargetPos() const {
    Engine::GameObject* target = Target();
    if (!target) return GetTransform()->Position();
    if (auto* player = target->GetComponent<Players::Player>())
        return player->ThrowTargetPosition() + _calcRndtargetOffset;
    return GetTargetPos();
}

void Projectile::SetRotation(const glm::vec3& dir) {
    if (!m_updateRotation || glm::dot(dir, dir) <= 0.0f) return;
    const glm::quat rotation = Engine::Math::LookRotation(dir);
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->MoveRotation(rotation);
    else GetTransform()->SetRotation(rotation);
}

void Projectile::FixedUpdate() {
    Engine::Rigidbody* body = _rigidbody.Get();
    const float step = Engine::Time::FixedDeltaTime();

    if (m_guidedMissile && !_isPlayer && !Target()) {
        if (Players::Player* player = Players::Player::Current()) {
            _targetObj = player->GetGameObject();
            _startHeight = GetTransform()->Position().y;
        }
    }
    if (_isReflected && m_type == ProjectileType::ReflectBackToAttacker && !Target()) {
        DestroyUnhit();
    }

    if (Target()) {
        if (Engine::GameObject* owner = Owner()) _lastOwnerPos = owner->GetTransform()->Position();
        if (m_guidedMissile && !_isReflected) FlyArc(GetThrowtargetPos(), step);
        else FlyTowards(m_guidedMissile ? GetThrowtargetPos() : GetTargetPos(), step);
        return;
    }

    if (body && body->IsKinematic()) {
        body->MovePosition(GetTransform()->Position() + _direction * m_speed * step);
        SetRotation(_direction);
    }
}

void Projectile::FlyTowards(const glm::vec3& targetPoint, float step) {
    Engine::Rigidbody* body = _rigidbody.Get();
    const glm::vec3 d = targetPoint - GetTransform()->Position();
    if (glm::dot(d, d) <= kArrivedDistanceSq) {
        if (body) body->MovePosition(targetPoint);
        else GetTransform()->SetPosition(targetPoint);
        SetRotation(d);
        return;
    }
    // A step that would pass the target ends on it: at eleven times its speed a projectile sent
    // back covers a metre a step and would otherwise swing to and fro across its target
    const float distance = glm::length(d);
    const float speed = step > 0.0f ? std::min(m_speed, distance / step) : m_speed;
    const glm::vec3 velocity = d / distance * speed;
    if (!body) GetTransform()->SetPosition(GetTransform()->Position() + velocity * step);
    else if (body->IsKinematic()) body->MovePosition(GetTransform()->Position() + velocity * step);
    else body->SetVelocity(velocity);
    SetRotation(velocity);
}

void Projectile::FlyArc(const glm::vec3& targetPoint, float step) {
    const glm::vec3 position = GetTransform()->Position();
    const glm::vec3 d = targetPoint - position;
    if (glm::dot(d, d) <= kArrivedDistanceSq) return;

    // Progress over the ground from where the thrower stood; a thrower standing on the target
    // point leaves no way to go, so the arc counts as done
    const float fullDistance = HorizontalDistance(_lastOwnerPos, targetPoint);
    const float ratio = fullDistance > 0.00001f ? HorizontalDistance(position, targetPoint) / fullDistance : 1.0f;
    const float t = 1.0f - std::min(1.0f, ratio);
    const glm::vec3 dir = NormalisedOrZero(d);
    Engine::Rigidbody* body = _rigidbody.Get();
    if (t >= _oldX) {
        const glm::vec3 next(position.x + dir.x * m_speed * step, _startHeight + m_guidedMissileCurve.Evaluate(t),
                             position.z + dir.z * m_speed * step);
        if (body) body->MovePosition(next);
        else GetTransform()->SetPosition(next);
        _oldX = t;
    } else if (body) {
        body->SetUseGravity(true);
    }
    SetRotation(dir);
}

void Projectile::OnCollisionEnter(const Engine::Collision& collision) {
    if (!collision.collider) return;
    const int playerLayer = Engine::Layers::NameToLayer("Player");
    const int enemyLayer = Engine::Layers::NameToLayer("Enemy");
    const int enemyProjectileLayer = Engine::Layers::NameToLayer("Projectile_Enemy");
    const int playerProjectileLayer = Engine::Layers::NameToLayer("Projectile_Player");
    const int protectorLayer = Engine::Layers::NameToLayer("Protector");

    const bool wasPlayerSide = _isPlayer;
    Engine::GameObject& touched = *collision.collider->GetGameObject();
    const int layer = touched.Layer();
    const glm::vec3 position = _rigidbody ? _rigidbody->GetTransform()->Position() : GetTransform()->Position();

    if (layer == playerLayer) {
        SpawnUnderLevel(m_onSuccessHitObjToSpawn, position, false);
        GetTransform()->SetLocalScale(glm::vec3(0.01f));
    } else if (layer == enemyLayer) {
        SpawnUnderLevel(m_onSuccessHitObjToSpawn, position, false);
    } else if (layer == enemyProjectileLayer || layer == playerProjectileLayer) {
        if (_isPlayer) DestroySuccess();
        else ReflectBackToOwner(ReflectForce());
    } else if (layer == protectorLayer) {
        HitProtector(touched, collision);
    }

    if (wasPlayerSide) Drop();
}

void Projectile::HitProtector(Engine::GameObject& touched, const Engine::Collision& collision) {
    const bool hasContact = collision.contactCount > 0;
    const glm::vec3 contactPoint = hasContact ? collision.GetContact(0).point : GetTransform()->Position();
    const glm::vec3 contactNormal = hasContact ? collision.GetContact(0).normal : glm::vec3(0.0f);
    auto* protector = touched.GetComponentInParent<Protector>();
    if (protector) protector->HandleCollision(GetGameObject(), contactPoint);

    // The shield soaks hits while it has points to spare; after that they go to its enemy
    Engine::GameObject& shield = protector ? *protector->GetGameObject() : touched;
    auto* health = shield.GetComponent<Pickups::HealthComponent>();
    if (health && health->Health() >= 2) {
        health->TakeDamage(1);
    } else if (auto* enemy = shield.GetComponentInParent<Enemies::Enemy>()) {
        enemy->TakeDamageAndSliceOnDeath(GetTransform()->Up(), contactPoint, contactNormal);
    }
    DestroySuccess();
}

void Projectile::Drop() {
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetUseGravity(true);
    if (auto* rotator = GetGameObject()->GetComponentInChildren<Helpers::BasicRotator>(true))
        Engine::Object::Destroy(rotator);
}

}  // namespace Game::Projectiles
