#include "progression/skins/SkinObject3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"

namespace Game::Skins {
namespace {

constexpr const char* kTag = "SKINS";

}  // namespace

void SkinObject3D::Describe(Engine::FieldList<SkinObject3D>& f) {
    f.Field("m_characterMaterials", &SkinObject3D::m_characterMaterials);
    f.Field("m_accessoryMaterials", &SkinObject3D::m_accessoryMaterials);
    f.Field("m_characterRenderers", &SkinObject3D::m_characterRenderers);
    f.Field("m_accessoryRenderers", &SkinObject3D::m_accessoryRenderers);
    f.Field("m_animStateInUIParamName", &SkinObject3D::m_animStateInUIParamName);
}

void SkinObject3D::Awake() { FindAnimator(); }

// A holder may create the skin under an inactive parent, where Awake has not run yet
void SkinObject3D::FindAnimator() {
    if (m_animatorSearched) return;
    m_animatorSearched = true;
    m_animator = GetGameObject()->GetComponentInChildren<Engine::Animator>(true);
}

void SkinObject3D::Create(int materialIndex, bool isInUI) {
    FindAnimator();
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    if (isInUI) {
        if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_animStateInUIParamName, true);
    }
    if (!m_characterMaterials.empty()) ApplyMaterials(materialIndex);
}

void SkinObject3D::ApplyMaterials(int materialIndex) {
    const int count = int(m_characterMaterials.size());
    SW_ASSERT(materialIndex >= 1 && materialIndex <= count, "skin material index out of range");
    if (materialIndex < 1 || materialIndex > count) {
        Engine::Log::Error(kTag, GetGameObject()->Name() + ": no material set " + std::to_string(materialIndex) +
                                     " (the skin has " + std::to_string(count) + ")");
        return;
    }
    const size_t index = size_t(materialIndex - 1);
    for (const auto& renderer : m_characterRenderers)
        if (Engine::Renderer* r = renderer.Get()) r->SetSharedMaterial(m_characterMaterials[index]);
    if (index >= m_accessoryMaterials.size()) return;
    for (const auto& renderer : m_accessoryRenderers)
        if (Engine::MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(m_accessoryMaterials[index]);
}

}  // namespace Game::Skins
