#include "gameplay/sword/SwordSkinComponent.h"

#include "core/config/GameConfig.h"
#include "core/config/WeaponData.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/sword/Sword.h"

namespace Game::Players {
namespace {

constexpr const char* kTag = "SWORD";

std::string Format(const char* pattern, const std::string& value) {
    std::string text = pattern;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

void SwordSkinComponent::Describe(Engine::FieldList<SwordSkinComponent>& f) {
    f.Field("m_swordSkinsParent", &SwordSkinComponent::m_swordSkinsParent);
    f.Field("m_trailSkinsParent", &SwordSkinComponent::m_trailSkinsParent);
}

std::string SwordSkinComponent::SkinObjectName(const Data::Serializables::SkinData& skin) {
    // A template is named after the last part of its address
    const std::string& address = skin.m_object.address;
    const size_t slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

void SwordSkinComponent::Start() {
    if (Managers::Services::Current().skinsDataConfig()) return;
    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    if (!config || !config->SkinsDataConfig.IsSet()) return;
    if (auto loaded = Engine::Assets::LoadConfig(config->SkinsDataConfig)) {
        m_ownSkinsData = *loaded;
        m_ownSkinsData.Init();
        m_hasOwnSkinsData = true;
    }
}

void SwordSkinComponent::Update() { Refresh(); }

const Data::Configs::SkinsDataConfig* SwordSkinComponent::SkinsData() const {
    if (const auto* configured = Managers::Services::Current().skinsDataConfig()) return configured;
    return m_hasOwnSkinsData ? &m_ownSkinsData : nullptr;
}

const Data::Serializables::SkinData* SwordSkinComponent::SkinAt(int skinIndex) const {
    const Data::Configs::SkinsDataConfig* skins = SkinsData();
    if (!skins || skinIndex < 0 || skinIndex >= skins->SkinsCount()) return nullptr;
    return &skins->SkinsData()[size_t(skinIndex)];
}

void SwordSkinComponent::Refresh() {
    Managers::SaveDataManager* save = Managers::Services::Current().saveDataManager();
    if (!save) return;
    int swordSkin = save->GetEquippedSkin(kSwordCategory);
    int trailSkin = save->GetEquippedSkin(kTrailCategory);
    ApplyTrySkin(swordSkin, trailSkin);
    const Data::Serializables::WeaponData* weapon = Sword::EquippedWeapon();
    if (weapon && weapon->swordSkinIndex > 0) swordSkin = weapon->swordSkinIndex;

    if (swordSkin != m_swordIdx) {
        m_swordIdx = swordSkin;
        ShowSkin(swordSkin, m_swordSkinsParent.Get(), "Failed to find sword skin: '{0}'",
                 "Sword: no skin prefab assigned. SkinIndex: {0}");
    }
    if (trailSkin != m_trailIdx) {
        m_trailIdx = trailSkin;
        ShowSkin(trailSkin, m_trailSkinsParent.Get(), "Failed to find trail skin: '{0}'",
                 "Trail: no skin object assigned. SkinIndex: {0}");
    }
}

void SwordSkinComponent::ApplyTrySkin(int& swordSkin, int& trailSkin) {
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    if (!level || level->TrySkinIndex() < 0) return;
    const int trySkin = level->TrySkinIndex();
    const Data::Serializables::SkinData* skin = SkinAt(trySkin);
    const int category = skin ? skin->m_category : -1;
    if (category == kTrailCategory) {
        trailSkin = trySkin;
    } else if (category == kSwordCategory) {
        swordSkin = trySkin;
    } else {
        Engine::Log::Error(kTag, Format("try skin category not implemented. {0}", std::to_string(trySkin)));
        level->SetTrySkinIndex(-1);
    }
}

void SwordSkinComponent::ShowSkin(int skinIndex, Engine::Transform* parent, const char* notFound,
                                  const char* noObject) {
    if (parent)
        for (Engine::Transform* child : parent->Children()) child->GetGameObject()->SetActive(false);

    // An index outside the skin list (an old or edited save) has no object either
    const Data::Serializables::SkinData* skin = SkinAt(skinIndex);
    if (!skin || !skin->m_object.IsSet()) {
        Engine::Log::Error(kTag, Format(noObject, std::to_string(skinIndex)));
        return;
    }
    const std::string name = SkinObjectName(*skin);
    Engine::Transform* model = parent ? parent->Find(name) : nullptr;
    if (!model) {
        Engine::Log::Error(kTag, Format(notFound, name));
        return;
    }
    model->GetGameObject()->SetActive(true);
}

}  // namespace Game::Players
