#include "gameplay/pickups/Collectable.h"

#include "core/config/GameConfig.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "flow/cameras/CameraTarget.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/slicing/Slicable.h"

namespace Game::Pickups {

using Data::Enums::CurrencyType;

Slicing::Signal<> Collectable::OnKeyCollected;
Slicing::Signal<glm::vec3> Collectable::OnCoinCollected;

void Collectable::ResetForTests() {
    OnKeyCollected.Clear();
    OnCoinCollected.Clear();
}

void Collectable::Describe(Engine::FieldList<Collectable>& f) {
    f.Field("m_particleOnColelct", &Collectable::m_particleOnColelct);
    f.Field("m_soundID", &Collectable::m_soundID);
    f.Field("m_slowMotionOnCollect", &Collectable::m_slowMotionOnCollect);
    f.Field("m_currencyType", &Collectable::m_currencyType);
    f.Field("m_amount", &Collectable::m_amount);
    f.Field("m_dropObjects", &Collectable::m_dropObjects);
    f.Field("m_droppedObjSpawnTrans", &Collectable::m_droppedObjSpawnTrans);
    f.Field("m_destroyDelay", &Collectable::m_destroyDelay);
}

void Collectable::Awake() {
    m_slicable = GetComponent<Slicing::Slicable>();
    if (Slicing::Slicable* slicable = m_slicable.Get())
        m_slicedSubscription = slicable->OnSlicedEvent.Add([this] { Collect(); });
}

void Collectable::OnDestroy() {
    if (Slicing::Slicable* slicable = m_slicable.Get()) slicable->OnSlicedEvent.Remove(m_slicedSubscription);
}

void Collectable::OnTriggerEnter(Engine::Collider& other) {
    // A container moves with a body, so it also hears of the level's zones (speed, finish, ...)
    // it stands in; only a shape entering the pickup's own volume collects it
    if (other.IsTrigger()) return;
    Collect();
}

void Collectable::Collect() {
    // A cut and a touch can both land in one physics step; only the first counts
    if (m_destroyed) return;
    m_destroyed = true;
    CreditOrDrop();
    if (m_slowMotionOnCollect) Managers::Services::Current().startDefaultSlowMotion(true, 0.0f);
    PlayCollectEffects();
    if (m_destroyDelay >= 0.0f) Engine::Object::Destroy(GetGameObject(), m_destroyDelay);
}

void Collectable::CreditOrDrop() {
    if (m_dropObjects) {
        Engine::Transform* spawn = m_droppedObjSpawnTrans.Get();
        DroppedObject::Spawn(DroppedObject::RandomDropCount(), (spawn ? spawn : GetTransform())->Position());
        return;
    }
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    if (m_currencyType == CurrencyType::Key) {
        if (level) level->AddCollectedKeys(m_amount);
        OnKeyCollected.Invoke();
    } else if (m_currencyType == CurrencyType::Coin) {
        if (level && m_amount > 0) OnCoinCollected.Invoke(GetTransform()->Position());
        if (level) level->AddCoinsDuringLevel(m_amount, 0.0f);
    }
}

void Collectable::PlayCollectEffects() {
    Engine::GameObject* self = GetGameObject();
    if (auto* animator = self->GetComponent<Engine::Animator>(); animator && animator->HasParameter("split"))
        animator->SetTrigger("split");
    if (Engine::GameObject* particle = m_particleOnColelct.Get()) particle->SetActive(true);
    Managers::Services::Current().playSound(m_soundID);
    for (Levels::CameraTarget* target : self->GetComponentsInChildren<Levels::CameraTarget>(true))
        target->SetEnabled(false);
}

void Collectable::DestroySelf() { Engine::Object::Destroy(GetGameObject()); }

}  // namespace Game::Pickups
