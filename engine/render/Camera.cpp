#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {
uint64_t g_nextOrder = 1;
}

void Camera::Describe(FieldList<Camera>& f) {
    f.Field("m_fieldOfView", &Camera::m_fieldOfView);
    f.Field("m_nearClipPlane", &Camera::m_nearClipPlane);
    f.Field("m_farClipPlane", &Camera::m_farClipPlane);
    f.Field("m_lensGuard", &Camera::m_lensGuard);
    f.Field("m_depth", &Camera::m_depth);
    f.Field("m_cullingMask", &Camera::m_cullingMask);
    f.Field("m_clearFlags", &Camera::m_clearFlags);
    f.Field("m_backgroundColor", &Camera::m_backgroundColor);
}

Camera* Camera::Main() {
    for (Camera* camera : AllCameras())
        if (camera->GetGameObject()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = RenderWorld::Cameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->m_depth != b->m_depth ? a->m_depth < b->m_depth : a->m_order < b->m_order;
    });
    return cameras;
}

bool Camera::KeepsOutOfLens(const Renderer& renderer) const {
    if (m_lensGuard <= 0.0f || dynamic_cast<const ParticleSystem*>(&renderer)) return false;
    const Transform* eye = GetTransform();
    if (renderer.GetTransform()->IsChildOf(eye)) return false;
    Bounds box = renderer.WorldBounds();
    glm::vec3 size = box.Size();
    if (std::max({size.x, size.y, size.z}) > kLensGuardWidest) return false;
    glm::vec3 outside = glm::max(glm::abs(eye->Position() - box.center) - box.extents, glm::vec3(0.0f));
    // The box is cheap and never nearer than what is drawn; only within it is the drawing asked
    return glm::dot(outside, outside) < m_lensGuard * m_lensGuard && renderer.DistanceTo(eye->Position()) < m_lensGuard;
}

void Camera::SetFieldOfView(float degrees) { m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f); }

int Camera::PixelWidth() const { return m_targetTexture ? m_targetTexture->Width() : Input::ScreenSize().x; }
int Camera::PixelHeight() const { return m_targetTexture ? m_targetTexture->Height() : Input::ScreenSize().y; }

float Camera::Aspect() const {
    int h = PixelHeight();
    return h > 0 ? float(PixelWidth()) / float(h) : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    // Rotation and position only: a scaled camera object does not distort the view
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float nearPlane = std::max(m_nearClipPlane, 1e-4f);
    float farPlane = std::max(m_farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(m_fieldOfView), Aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // A point behind the camera projects mirrored, as a pinhole would; w keeps the sign sane
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // The point at distance z along the view axis, on the ray through the viewport point
    float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f);
    glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z,
                    (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z);
    const Transform* t = GetTransform();
    return t->Position() + t->Rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    float w = float(std::max(PixelWidth(), 1)), h = float(std::max(PixelHeight(), 1));
    return {screen.x / w, screen.y / h, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * float(PixelWidth()), viewport.y * float(PixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(viewport, m_nearClipPlane));
    glm::vec3 onFar = ViewportToWorldPoint(glm::vec3(viewport, m_nearClipPlane + 1.0f));
    return Ray(onNear, onFar - onNear);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 viewport = ScreenToViewportPoint(glm::vec3(screen, 0.0f));
    return ViewportPointToRay(glm::vec2(viewport));
}

std::vector<ImageEffect*> Camera::ImageEffects() const {
    std::vector<ImageEffect*> effects;
    for (ImageEffect* effect : GetComponents<ImageEffect>())
        if (effect->IsActiveAndEnabled() && effect->ChangesImage()) effects.push_back(effect);
    return effects;
}

void Camera::OnEnable() {
    if (m_order == 0) m_order = g_nextOrder++;
    RenderWorld::Add(this);
}

void Camera::OnDisable() { RenderWorld::Remove(this); }

}  // namespace Engine
