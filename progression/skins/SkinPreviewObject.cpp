#include "progression/skins/SkinPreviewObject.h"

#include "core/save/ISkinSaveData.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "progression/skins/SkinObjectBase.h"
#include "progression/skins/SkinSystem.h"

namespace Game::Skins {
namespace {

constexpr const char* kTag = "SKINS";

void SetLayerRecursively(Engine::Transform& node, int layer) {
    node.GetGameObject()->SetLayer(layer);
    for (Engine::Transform* child : node.Children()) SetLayerRecursively(*child, layer);
}

}  // namespace

void SkinPreviewObject::Describe(Engine::FieldList<SkinPreviewObject>& f) {
    f.Field("m_category", &SkinPreviewObject::m_category);
    f.Field("m_materialIndex", &SkinPreviewObject::m_materialIndex);
    f.Field("m_layerName", &SkinPreviewObject::m_layerName);
    f.Field("m_useEquippedSkinInSelection", &SkinPreviewObject::m_useEquippedSkinInSelection);
    f.Field("m_useSelectedSkin", &SkinPreviewObject::m_useSelectedSkin);
}

void SkinPreviewObject::Update() {
    if (!m_useSelectedSkin) return;
    SkinSystem* skins = SkinSystem::Instance();
    if (!skins || !skins->SaveData()) return;
    ChangeSkin(m_useEquippedSkinInSelection ? skins->SaveData()->GetEquippedSkin(m_category)
                                            : skins->SelectedSkinIndex());
}

void SkinPreviewObject::ChangeSkin(int skinIndex) {
    if (skinIndex == m_currentSkinIndex) return;
    m_currentSkinIndex = skinIndex;
    RetireSkinInstance(m_skin.Get());
    m_skin.Reset();

    SkinSystem* skins = SkinSystem::Instance();
    if (!skins || !skins->HasSkinData(skinIndex)) {
        Engine::Log::Error(kTag, "No skin " + std::to_string(skinIndex) + " to preview");
        return;
    }
    Engine::GameObject* instance =
        CreateSkinInstance(skins->GetSkinData(skinIndex), GetTransform(), m_materialIndex, true);
    if (!instance) return;
    m_skin = instance;
    PutOnPreviewLayer(*instance);
}

void SkinPreviewObject::PutOnPreviewLayer(Engine::GameObject& instance) {
    const int layer = Engine::Layers::NameToLayer(m_layerName);
    if (layer < 0) {
        // Then the main camera sees the preview and the preview camera does not
        if (!m_reportedLayer) Engine::Log::Error(kTag, "No render layer \"" + m_layerName + "\" for the skin preview");
        m_reportedLayer = true;
        return;
    }
    SetLayerRecursively(*instance.GetTransform(), layer);
}

}  // namespace Game::Skins
