#include "progression/skins/EquipSkinTrigger.h"

#include "core/EventManager.h"
#include "core/events/ProgressionEvents.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinSystem.h"

namespace Game::Triggers {
namespace {

using BaseEvents::SkinEquippedEvent;
using BaseEvents::SkinUnlockedEvent;

// The mesh of the first mesh filter in a skin's object, found on a throw-away copy that is
// taken apart before any of its creation steps run
std::shared_ptr<Engine::Mesh> FirstMeshOf(const Data::Serializables::SkinData& skin) {
    if (!skin.m_object.IsSet()) return nullptr;
    Engine::DataReport report;
    auto tpl = Engine::Assets::LoadTemplate(skin.m_object.address, report);
    if (!tpl) return nullptr;
    Engine::World::ConstructionScope scope;
    Engine::GameObject* holder = Engine::GameObject::Create("SkinMeshProbe");
    holder->SetActive(false);
    std::shared_ptr<Engine::Mesh> mesh;
    if (Engine::GameObject* copy = tpl->Instantiate(holder->GetTransform(), &report))
        if (auto* filter = copy->GetComponentInChildren<Engine::MeshFilter>(true)) mesh = filter->GetMesh();
    scope.Cancel();
    return mesh;
}

}  // namespace

void EquipSkinTrigger::Describe(Engine::FieldList<EquipSkinTrigger>& f) {
    f.Field("soundName", &EquipSkinTrigger::soundName);
    f.Field("m_skinMeshFilter", &EquipSkinTrigger::m_skinMeshFilter);
}

bool EquipSkinTrigger::IsSkinTriggerDisabled() {
    const Skins::SkinSystem* skins = Skins::SkinSystem::Instance();
    return !skins || !skins->HasTrySkinToOffer();
}

void EquipSkinTrigger::Awake() {
    Helpers::EventManager::AddListener(this, SkinEquippedEvent::ID);
    Helpers::EventManager::AddListener(this, SkinUnlockedEvent::ID);
    m_listening = true;
    SetUp();
}

void EquipSkinTrigger::OnDestroy() {
    if (!m_listening) return;
    Helpers::EventManager::RemoveListener(this, SkinEquippedEvent::ID);
    Helpers::EventManager::RemoveListener(this, SkinUnlockedEvent::ID);
    m_listening = false;
}

void EquipSkinTrigger::OnEvent(const BaseEvents::BaseEvent& baseEvent) {
    // An unlock moves the try rotation on in the game manager; the next equip sets up again
    if (baseEvent.id == SkinEquippedEvent::ID) SetUp();
}

void EquipSkinTrigger::SetUp() {
    if (IsSkinTriggerDisabled()) {
        GetGameObject()->SetActive(false);
        return;
    }
    const Skins::SkinSystem* skins = Skins::SkinSystem::Instance();
    _skinData = skins->GetSkinData(skins->GetTrySkinIndexToAllSkins());
    ShowSkinMesh();
    GetGameObject()->SetActive(true);
}

void EquipSkinTrigger::ShowSkinMesh() {
    Engine::MeshFilter* filter = m_skinMeshFilter.Get();
    if (!filter) return;
    if (std::shared_ptr<Engine::Mesh> mesh = FirstMeshOf(_skinData)) filter->SetMesh(std::move(mesh));
}

void EquipSkinTrigger::OnTriggerEnter(Engine::Collider&) { Take(); }

void EquipSkinTrigger::OnCollisionEnter(const Engine::Collision&) { Take(); }

void EquipSkinTrigger::Take() {
    // Two shapes can touch in the same physics step; the first one takes it
    if (!IsActiveAndEnabled() || IsSkinTriggerDisabled()) return;
    if (!soundName.empty()) Managers::Services::Current().playSound(soundName);
    if (Levels::LevelManager* level = Levels::LevelManager::Instance()) {
        level->SetTrySkinIndex(Skins::SkinSystem::Instance()->GetTrySkinIndexToAllSkins());
        level->SetWasSlicedTrySwordTrigger(true);
    }
    GetGameObject()->SetActive(false);
}

}  // namespace Game::Triggers
