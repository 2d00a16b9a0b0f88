#include "gameplay/sword/SwordCollisionHandler.h"

#include <array>
#include <optional>
#include <string>

#include "core/config/GameConfig.h"
#include "core/config/VibrationsConfig.h"
#include "core/config/WeaponData.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/projectiles/Protector.h"
#include "gameplay/slicing/MeshSlicing.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/sword/Sword.h"

namespace Game::Players {
namespace {

using Slicing::Slicable;

constexpr const char* kTag = "SLICE";
constexpr const char* kSliceSound = "slice_object_0";

const Data::Configs::GameConfig& Config() {
    static const Data::Configs::GameConfig defaults;
    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    return config ? *config : defaults;
}

std::shared_ptr<Engine::Material> LoadMaterialIfSet(const std::string& address) {
    return address.empty() ? nullptr : Engine::LoadMaterial(address);
}

// The mesh a cut splits: among the enabled renderers of the object and its active children,
// a skinned one first (the engine draws characters as merged plain meshes, so there are
// none), else the first plain mesh renderer
Engine::MeshRenderer* FindRenderer(const Engine::GameObject& object) {
    for (Engine::MeshRenderer* renderer : object.GetComponentsInChildren<Engine::MeshRenderer>(false))
        if (renderer->Enabled()) return renderer;
    return nullptr;
}

// The plane through the contact across the blade, then the fixed fallbacks in their order
std::optional<Slicing::SlicedHull> CutWithRetries(const Engine::MeshRenderer& renderer, const glm::vec3& point,
                                                  const glm::vec3& up,
                                                  const std::shared_ptr<Engine::Material>& crossSection) {
    if (auto hull = Slicing::Slice(renderer, point, up, crossSection)) return hull;
    static const std::array<glm::vec3, 4> fallbacks = {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                                       glm::vec3(-1, 0, 0)};
    for (const glm::vec3& normal : fallbacks)
        if (auto hull = Slicing::Slice(renderer, point, normal, crossSection)) return hull;
    return std::nullopt;
}

std::vector<glm::vec3> HullOf(Engine::GameObject& part) {
    if (const auto* sliced = part.GetComponent<Slicing::SlicedMesh>()) return sliced->HullVertices();
    const auto* filter = part.GetComponent<Engine::MeshFilter>();
    if (!filter || !filter->GetMesh()) return {};
    Engine::SlicerMesh points;
    points.positions = filter->GetMesh()->Vertices();
    return std::move(Slicing::SharedSlicer().ComputeHull(points, Slicing::SlicedHull::MaxHullVertices).vertices);
}

void SpawnParticle(const Engine::AssetRef<Engine::Template>& particle, const glm::vec3& position) {
    if (!particle.IsSet()) return;
    if (auto effect = Engine::Assets::LoadTemplate(particle))
        effect->Instantiate(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
}

}  // namespace

void SwordCollisionHandler::Describe(Engine::FieldList<SwordCollisionHandler>&) {}

void SwordCollisionHandler::Awake() {
    _lastPosition = GetTransform()->Position();
    _lastMoveDirection = glm::vec3(0.0f);
}

void SwordCollisionHandler::FixedUpdate() {
    const glm::vec3 position = GetTransform()->Position();
    _lastMoveDirection = position - _lastPosition;
    _lastPosition = position;
}

void SwordCollisionHandler::OnCollisionEnter(const Engine::Collision& collision) {
    if (!collision.gameObject) return;
    // The touched object is the touched body's, but a shield an enemy holds is a part of the
    // enemy's body, and the enemy itself may not be hit: the shield is what the blade met
    Engine::GameObject* touched = collision.gameObject;
    if (collision.collider)
        if (auto* shield = collision.collider->GetGameObject()->GetComponentInParent<Projectiles::Protector>())
            touched = shield->GetGameObject();
    glm::vec3 point = collision.transform ? collision.transform->Position() : GetTransform()->Position();
    glm::vec3 normal(0.0f);
    if (collision.contactCount > 0) {
        point = collision.GetContact(0).point;
        normal = collision.GetContact(0).normal;
    }
    // The step that reported the touch has already carried the touched body on (the blade
    // pushes what it meets, fast): the point goes with it, so the cut runs through the object
    // where the blade met it instead of beside it
    if (collision.rigidbody && !collision.rigidbody->IsKinematic())
        point += collision.rigidbody->Velocity() * Engine::Time::FixedDeltaTime();
    HandleContact(touched, point, normal);
}

void SwordCollisionHandler::HandleContact(Engine::GameObject* other, const glm::vec3& contactPos,
                                          const glm::vec3& contactNormal) {
    if (!other || !IsActiveAndEnabled()) return;
    const Data::Configs::GameConfig& config = Config();
    const Data::Serializables::WeaponData* weapon = Sword::EquippedWeapon();
    const bool killInstant = weapon && weapon->killInstant;
    Slicable* slicable = other->GetComponent<Slicable>();
    const float forceScale = slicable ? slicable->SliceForce(config.m_sliceForce) : config.m_sliceForce;
    const glm::vec3 swing = _lastMoveDirection;
    Pickups::HealthComponent* health = other->GetComponent<Pickups::HealthComponent>();
    Projectiles::Protector* protector = other->GetComponent<Projectiles::Protector>();
    const int layer = other->Layer();

    // A shielded enemy cannot be hit directly: only its shield can
    if (layer == Engine::Layers::NameToLayer("Enemy") && other->GetComponentInChildren<Projectiles::Protector>())
        return;
    if (protector) protector->HandleCollision(GetGameObject(), contactPos);

    // More than one point left: the hit only costs one, unless the weapon kills at once
    const bool takesHit = health && health->Health() > 1 && !killInstant;
    auto* projectile = layer == Engine::Layers::NameToLayer("Projectile_Enemy")
                           ? other->GetComponent<Projectiles::Projectile>()
                           : nullptr;
    if (projectile) {
        if (takesHit) {
            health->TakeDamage(1);
            return;
        }
        switch (projectile->Type()) {
            case Projectiles::ProjectileType::ReflectBackToAttacker:
                projectile->ReflectBackToOwner(config.m_projectileReflectForce);
                OnCollideWithReflectBackToAttackerObject.Invoke(other);
                return;
            case Projectiles::ProjectileType::Reflectable:
                projectile->Reflect(config.m_projectileReflectForce);
                OnCollideWithReflectableObject.Invoke(other);
                return;
            case Projectiles::ProjectileType::Slicable: projectile->DestroySuccess(); break;
        }
    } else {
        if (!slicable) return;
        if (takesHit) {
            health->TakeDamage(1);
            return;
        }
    }
    SliceObject(other, forceScale, GetTransform()->Up(), contactPos, contactNormal, swing);
}

void SwordCollisionHandler::SliceObject(Engine::GameObject* objToSlice, float sliceForceScale,
                                        const glm::vec3& sliceUpDir, const glm::vec3& contactPos,
                                        const glm::vec3& contactNormal, const glm::vec3& swingDir) {
    // Already cut this frame (a second shape of it touched, or a second blade): its pieces exist
    if (!objToSlice || objToSlice->IsDestroying()) return;
    const Data::Configs::GameConfig& config = Config();
    const std::string name = objToSlice->Name();
    Slicable* slicable = objToSlice->GetComponent<Slicable>();
    const float now = float(Engine::Time::UnscaledTime());
    if (slicable) {
        const float lastSlice = slicable->TimeLastSlice();
        if (lastSlice != 0.0f && now - lastSlice < slicable->SliceDelay(config.m_sliceDelay)) return;
        slicable->Slice();
    }
    Engine::Object::Destroy(objToSlice);

    Engine::MeshRenderer* renderer = FindRenderer(*objToSlice);
    if (!renderer) {
        Engine::Log::Error(kTag, "Cannot slice. Failed to get Renderer of '" + name + "'");
        return;
    }
    PlaySliceFeedback(now);

    const std::shared_ptr<Engine::Material> material = renderer->SharedMaterial();
    const auto crossSection = LoadMaterialIfSet(config.m_sliceCrossSectionMaterial.address);
    std::optional<Slicing::SlicedHull> hull = CutWithRetries(*renderer, contactPos, sliceUpDir, crossSection);
    OnSliceObject.Invoke(slicable);
    if (!hull) {
        Engine::Log::Warning(kTag, "Failed to slice '" + name + "'");
        return;
    }
    Engine::Log::Info(kTag, "Sliced '" + name + "'");

    const glm::vec3 swingForce = glm::dot(swingDir, swingDir) > 0.01f
                                     ? glm::normalize(swingDir) * config.m_sliceForceDirectional
                                     : glm::vec3(0.0f);
    std::shared_ptr<Engine::Material> partMaterial =
        slicable && slicable->m_crossSectionMaterial ? slicable->m_crossSectionMaterial : material;
    const glm::vec3 force = glm::cross(contactNormal, glm::vec3(0.0f, 1.0f, 0.0f)) * sliceForceScale;
    int layer = Engine::Layers::NameToLayer("SlicedPart");
    if (layer < 0) layer = 0;

    SetupSlicedPart(hull->CreateLowerHull(*objToSlice, partMaterial), layer, force, now, swingForce, slicable);
    SetupSlicedPart(hull->CreateUpperHull(*objToSlice, partMaterial), layer, -force, now, swingForce, slicable);
    if (slicable) SpawnParticle(slicable->m_particle, contactPos);
}

void SwordCollisionHandler::PlaySliceFeedback(float now) {
    const Data::Configs::GameConfig& config = Config();
    if (!(now - _timeLastSliceSound > config.m_sliceSoundDelay)) return;
    _timeLastSliceSound = now;
    Data::Enums::VibrationType vibration = Data::Configs::VibrationsConfig{}.playerSwordCollision;
    if (config.VibrationsConfig.IsSet())
        if (auto vibrations = Engine::Assets::LoadConfig(config.VibrationsConfig))
            vibration = vibrations->playerSwordCollision;
    Managers::Services::Current().vibrate(vibration);
    Managers::Services::Current().playSound(kSliceSound);
}

void SwordCollisionHandler::SetupSlicedPart(Engine::GameObject* partObj, int layer, const glm::vec3& force,
                                            float currentTime, const glm::vec3& swingForce,
                                            const Slicable* originalSlicable) {
    if (!partObj) return;
    const Data::Configs::GameConfig& config = Config();
    partObj->SetLayer(layer);
    if (Levels::LevelManager* level = Levels::LevelManager::Instance())
        partObj->GetTransform()->SetParent(level->GetTransform(), true);

    auto* collider = partObj->AddComponent<Engine::MeshCollider>();
    collider->SetVertices(HullOf(*partObj));
    auto* body = partObj->AddComponent<Engine::Rigidbody>();
    body->AddForce(swingForce + force + glm::vec3(0.0f, 0.0f, 1.0f) * config.m_sliceForceForward +
                       glm::vec3(0.0f, config.m_sliceForceUp, 0.0f),
                   Engine::ForceMode::Impulse);
    body->AddTorque(Engine::Random::InsideUnitSphere() * config.m_sliceTorque, Engine::ForceMode::Impulse);
    if (config.m_ph_sliced.IsSet()) {
        Engine::DataReport report;
        if (auto surface = Engine::Assets::LoadConfig<Engine::PhysicsMaterial>(config.m_ph_sliced.address, report))
            collider->SetMaterial(*surface);
        report.Log(kTag);
    }

    auto* slicable = partObj->AddComponent<Slicable>();
    slicable->SetTimeLastSlice(currentTime);
    if (originalSlicable) {
        slicable->m_particle = originalSlicable->m_particle;
        slicable->m_crossSectionMaterial = originalSlicable->m_crossSectionMaterial;
        slicable->m_sliceForceOverride = originalSlicable->m_sliceForceOverride;
    }
    slicable->SetIsSlicedPart(true);
    slicable->StartDestroy(config.m_slicableDestroyDelay);
}

}  // namespace Game::Players
