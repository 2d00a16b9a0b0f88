#include "progression/skins/SkinPreviewCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "progression/skins/SkinSystem.h"

namespace Game::Skins {

void SkinPreviewCamera::Describe(Engine::FieldList<SkinPreviewCamera>& f) {
    f.Field("m_enableOnlyIfSkinUnlockUIIsActive", &SkinPreviewCamera::m_enableOnlyIfSkinUnlockUIIsActive);
    f.Field("m_camera", &SkinPreviewCamera::m_camera);
    f.Field("m_textureWidth", &SkinPreviewCamera::m_textureWidth);
    f.Field("m_textureHeight", &SkinPreviewCamera::m_textureHeight);
}

const std::shared_ptr<Engine::RenderTexture>& SkinPreviewCamera::Texture() const {
    static const std::shared_ptr<Engine::RenderTexture> none;
    Engine::Camera* camera = m_camera.Get();
    return camera ? camera->TargetTexture() : none;
}

void SkinPreviewCamera::Awake() {
    if (!m_camera) m_camera = GetComponent<Engine::Camera>();
}

void SkinPreviewCamera::Start() {
    Engine::Camera* camera = m_camera.Get();
    if (!camera || camera->TargetTexture()) return;
    camera->SetTargetTexture(std::make_shared<Engine::RenderTexture>(std::max(m_textureWidth, 1),
                                                                     std::max(m_textureHeight, 1), true,
                                                                     "SkinPreview"));
}

void SkinPreviewCamera::Update() {
    Engine::Camera* camera = m_camera.Get();
    if (!camera) return;
    const SkinSystem* skins = SkinSystem::Instance();
    camera->SetEnabled(!m_enableOnlyIfSkinUnlockUIIsActive || (skins && skins->IsSkinUIActive()));
}

}  // namespace Game::Skins
