#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace Engine {

class ImageEffect;
class RenderTexture;
class Renderer;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

}  // namespace Engine

SW_ENUM_NAMES(Engine::CameraClearFlags, {"Skybox", Engine::CameraClearFlags::Skybox},
              {"SolidColor", Engine::CameraClearFlags::SolidColor}, {"Depth", Engine::CameraClearFlags::Depth},
              {"Nothing", Engine::CameraClearFlags::Nothing});

namespace Engine {

// A perspective view from its object along +Z with +Y up. Enabled cameras draw in order of
// depth (lowest first) into the screen or their target texture, each drawing the objects
// whose layer is in its culling mask.
//
// Screen points are pixels with the origin at the bottom left (as the pointer reports them)
// and z the distance in front of the camera; viewport points run 0..1 across the view.
class Camera : public Behaviour {
public:
    static void Describe(FieldList<Camera>& f);

    // The first enabled camera tagged "MainCamera"; null when there is none
    static Camera* Main();
    // Enabled and active cameras, lowest depth first (creation order among equals)
    static std::vector<Camera*> AllCameras();

    // Vertical, in degrees; kept within 1..179
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }
    // Metres from the camera within which what moves about the world is kept out of the
    // picture, so nothing fills the lens: meshes that come nearer are not drawn and
    // particles fade out over the guard's second width. What the camera carries (a
    // first-person sword) and boxes wider than kLensGuardWidest (the ground, the road, which
    // levels build around the view) are left alone. 0, the default, guards nothing
    float LensGuard() const { return m_lensGuard; }
    void SetLensGuard(float distance) { m_lensGuard = distance; }
    static constexpr float kLensGuardWidest = 8.0f;
    // The guard leaves this renderer's mesh out of the picture this frame (particles fade
    // one by one instead, and are never left out whole)
    bool KeepsOutOfLens(const Renderer& renderer) const;
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    uint32_t CullingMask() const { return m_cullingMask.value; }
    void SetCullingMask(uint32_t mask) { m_cullingMask.value = mask; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    // Null draws to the screen
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

    // The target texture's size, or the screen's
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to the camera's view space, with +Z in front as GL wants it (-Z in front)
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point, away from the camera
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // The image effects on this object, in component order, enabled ones with work to do
    std::vector<ImageEffect*> ImageEffects() const;

    // Engine side: creation order, the tie-break among cameras of equal depth
    uint64_t Order() const { return m_order; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    float m_lensGuard = 0.0f;
    float m_depth = 0.0f;
    LayerMask m_cullingMask{0xFFFFFFFFu};
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::shared_ptr<RenderTexture> m_targetTexture;
    uint64_t m_order = 0;
};

}  // namespace Engine
