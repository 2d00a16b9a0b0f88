#include "gameplay/pickups/DroppedObject.h"

#include <cmath>

#include "core/config/GameConfig.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/LevelSpawning.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/player/Player.h"

namespace Game::Pickups {
namespace {

constexpr const char* kTag = "PICKUPS";

}  // namespace

Slicing::Signal<> DroppedObject::OnDropCollected;

void DroppedObject::ResetForTests() { OnDropCollected.Clear(); }

void DroppedObject::Describe(Engine::FieldList<DroppedObject>& f) {
    f.Field("m_forceScale", &DroppedObject::m_forceScale);
    f.Field("m_forwardForceScale", &DroppedObject::m_forwardForceScale);
    f.Field("m_torqueScale", &DroppedObject::m_torqueScale);
    f.Field("m_timeToCollect", &DroppedObject::m_timeToCollect);
    f.Field("m_collectSpeed", &DroppedObject::m_collectSpeed);
    f.Field("m_epsilon", &DroppedObject::m_epsilon);
    f.Field("m_coinAmount", &DroppedObject::m_coinAmount);
    f.Field("m_minYForceDir", &DroppedObject::m_minYForceDir);
    f.Field("m_rigidbody", &DroppedObject::m_rigidbody);
}

int DroppedObject::RandomDropCount() {
    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    if (!config) return 0;
    return Engine::Random::Range(config->m_droppedObjectsMin, config->m_droppedObjectsMax);
}

void DroppedObject::Spawn(int numObjects, const glm::vec3& position) {
    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    if (numObjects <= 0 || !config) return;
    const auto& prefabs = config->m_droppedObjectsToSpawnOnEnemyDeath;
    if (prefabs.empty()) {
        Engine::Log::Warning(kTag, "No dropped-object templates configured; nothing dropped");
        return;
    }
    for (int i = 0; i < numObjects; ++i) {
        const auto& prefab = prefabs[size_t(Engine::Random::Range(0, int(prefabs.size())))];
        glm::vec3 p = Engine::Random::InsideUnitSphere() * config->m_dropRadius;
        Engine::GameObject* copy = SpawnUnderLevel(prefab, position + glm::vec3(p.x, std::max(p.y, 0.0f), p.z), true);
        if (!copy) continue;
        if (auto* dropped = copy->GetComponent<DroppedObject>())
            dropped->Create(config->m_droppedObjectMoveDelay * float(i));
        else Engine::Log::Warning(kTag, "Dropped-object template '" + prefab.address + "' has no DroppedObject");
    }
}

void DroppedObject::Awake() {
    if (!m_rigidbody) m_rigidbody = GetComponent<Engine::Rigidbody>();
}

void DroppedObject::Create(float moveDelay) {
    Engine::Transform* t = GetTransform();
    // A fresh heading; the template's own tilt is kept
    glm::vec3 euler = Engine::Math::EulerAngles(t->Rotation());
    euler.y = float(Engine::Random::Range(0, 360));
    t->SetRotation(Engine::Math::Euler(euler));

    if (Engine::Rigidbody* body = m_rigidbody.Get()) {
        glm::vec3 scatter = Engine::Random::InsideUnitSphere() * m_forceScale;
        scatter.y = std::max(scatter.y, m_minYForceDir);
        body->AddForce(scatter, Engine::ForceMode::Impulse);
        body->AddForce(glm::vec3(0.0f, 0.0f, 1.0f) * m_forwardForceScale, Engine::ForceMode::Impulse);
        body->AddTorque(Engine::Random::InsideUnitSphere() * m_torqueScale, Engine::ForceMode::Impulse);
    }
    m_timerCollect.Start(m_timeToCollect + moveDelay);
}

void DroppedObject::Update() {
    m_timerCollect.UpdateUnscaled();
    if (!m_timerCollect.Elapsed() || m_credited) return;
    Players::Player* player = Players::Player::Current();
    if (!player) return;
    const std::optional<glm::vec3> target = player->ProjectileTargetPosition();

    Engine::Transform* t = GetTransform();
    glm::vec3 position = t->Position();
    glm::vec3 toTarget = *target - position;
    float distance = glm::length(toTarget);
    if (distance > m_epsilon) {
        if (Engine::Rigidbody* body = m_rigidbody.Get(); body && !body->IsKinematic()) body->SetIsKinematic(true);
        t->SetPosition(m_collectSpeed >= distance ? *target : position + toTarget * (m_collectSpeed / distance));
        return;
    }
    Credit();
}

void DroppedObject::Credit() {
    m_credited = true;
    OnDropCollected.Invoke();
    Engine::Object::Destroy(GetGameObject());
    if (Levels::LevelManager* level = Levels::LevelManager::Instance()) {
        if (m_coinAmount > 0) Collectable::OnCoinCollected.Invoke(GetTransform()->Position());
        level->AddCoinsDuringLevel(m_coinAmount, 0.0f);
    }
}

}  // namespace Game::Pickups
