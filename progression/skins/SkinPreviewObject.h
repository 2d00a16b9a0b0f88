#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "progression/skins/ISkinPreview.h"

namespace Game::Skins {

// The shop's preview of a skin: a copy of the skin's object in its showroom pose, under this
// object and on the preview camera's render layer. While it follows the selection it shows
// the skin last clicked in the shop (or the equipped skin of its kind)
class SkinPreviewObject final : public Engine::Behaviour, public ISkinPreviewObject {
public:
    // Shows skin `skinIndex`; nothing when it is the skin shown already
    void ChangeSkin(int skinIndex);

    void SetUseSelectedSkin(bool useSelectedSkin) override { m_useSelectedSkin = useSelectedSkin; }
    bool UseSelectedSkin() const { return m_useSelectedSkin; }

    Engine::GameObject* Skin() const { return m_skin.Get(); }
    int CurrentSkinIndex() const { return m_currentSkinIndex; }

    static void Describe(Engine::FieldList<SkinPreviewObject>& f);

    // The kind whose equipped skin is shown with m_useEquippedSkinInSelection: 0 trail, 1 sword
    int m_category = 1;
    // 1-based, see SkinObjectBase::Create
    int m_materialIndex = 1;
    // The render layer the preview camera draws
    std::string m_layerName = "SkinPreview";
    bool m_useEquippedSkinInSelection = false;

protected:
    void Update() override;

private:
    void PutOnPreviewLayer(Engine::GameObject& instance);

    Engine::Handle<Engine::GameObject> m_skin;
    bool m_useSelectedSkin = true;
    int m_currentSkinIndex = -1;
    bool m_reportedLayer = false;
};

}  // namespace Game::Skins
