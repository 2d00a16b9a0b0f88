#pragma once

#include <memory>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "progression/skins/ISkinPreview.h"

namespace Engine {
class RenderTexture;
}  // namespace Engine

namespace Game::Skins {

// The camera of the shop's skin preview. It draws into an image of its own, which the shop
// shows, and (with the flag on) only while the shop is open
class SkinPreviewCamera final : public Engine::Behaviour, public ISkinPreviewCamera {
public:
    void SetEnableOnlyIfSkinUnlockUIIsActive(bool enableOnlyIfActive) override {
        m_enableOnlyIfSkinUnlockUIIsActive = enableOnlyIfActive;
    }
    bool EnableOnlyIfSkinUnlockUIIsActive() const { return m_enableOnlyIfSkinUnlockUIIsActive; }

    // What the camera draws into: its own target, made before the first frame when it had
    // none; null before that
    const std::shared_ptr<Engine::RenderTexture>& Texture() const;
    Engine::Camera* GetCamera() const { return m_camera.Get(); }

    static void Describe(Engine::FieldList<SkinPreviewCamera>& f);

    bool m_enableOnlyIfSkinUnlockUIIsActive = true;
    // The camera; the one on this object when unset
    Engine::Handle<Engine::Camera> m_camera;
    // Size in pixels of the image made for a camera without a target
    int m_textureWidth = 512;
    int m_textureHeight = 512;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Game::Skins
