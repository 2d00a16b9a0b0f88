#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "progression/skins/SkinObjectBase.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Game::Skins {

// A skin with a model: on creation it sits at its holder's origin, takes the showroom pose
// in a preview, and dresses its renderers in the material set the holder picks. The two
// material lists run in parallel: set i is m_characterMaterials[i - 1] for the character
// renderers and m_accessoryMaterials[i - 1] for the accessory renderers
class SkinObject3D final : public SkinObjectBase {
public:
    void Create(int materialIndex, bool isInUI) override;

    // The animator the showroom pose is set on; found on creation, null when there is none
    Engine::Animator* GetAnimator() const { return m_animator.Get(); }

    static void Describe(Engine::FieldList<SkinObject3D>& f);

    std::vector<std::shared_ptr<Engine::Material>> m_characterMaterials;
    std::vector<std::shared_ptr<Engine::Material>> m_accessoryMaterials;
    std::vector<Engine::Handle<Engine::Renderer>> m_characterRenderers;
    std::vector<Engine::Handle<Engine::MeshRenderer>> m_accessoryRenderers;
    // The animator's bool that selects the showroom pose
    std::string m_animStateInUIParamName = "ShowRoom";

protected:
    void Awake() override;

private:
    void FindAnimator();
    void ApplyMaterials(int materialIndex);

    Engine::Handle<Engine::Animator> m_animator;
    bool m_animatorSearched = false;
};

}  // namespace Game::Skins
