#include "flow/cameras/EgoCamera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "core/timescale/TimeScaleManager.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "flow/cameras/SmoothLookAt.h"
#include "flow/levels/ILevelActors.h"
#include "flow/levels/LevelManager.h"

namespace Game::Components {

namespace {

constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

bool IsSlowMotionActive() {
    auto* timeScale = Helpers::TimeScaleManager::Instance();
    return timeScale && timeScale->IsSlowMotionEnabled();
}

}  // namespace

void EgoCamera::Describe(Engine::FieldList<EgoCamera>& f) {
    f.Field("smoothLookAt", &EgoCamera::smoothLookAt);
    f.Field("egoCamera", &EgoCamera::egoCamera);
}

void EgoCamera::Init(std::shared_ptr<const Data::Configs::EgoCameraConfig> egoCameraConfig) {
    _config = std::move(egoCameraConfig);
}

void EgoCamera::Awake() {
    if (!smoothLookAt) smoothLookAt = GetComponent<SmoothLookAt>();
    if (!egoCamera) egoCamera = GetComponent<Engine::Camera>();
}

glm::vec3 EgoCamera::LookDirection() const {
    auto* level = Levels::LevelManager::Instance();
    glm::vec3 position = GetTransform()->Position();
    Levels::ILevelCameraTarget* target = level ? level->GetClosestCameraTarget(position, kWorldForward) : nullptr;
    glm::vec3 direction = kWorldForward;
    if (target) {
        float height = _config ? _config->enemyTargetHeight : 0.0f;
        glm::vec3 toTarget = target->TargetPosition() + kWorldUp * height - position;
        float length = glm::length(toTarget);
        if (length < 0.00001f) return glm::vec3(0.0f);
        direction = toTarget / length;
    }
    return _config ? FrameDirection(direction, Heading(), *_config) : direction;
}

glm::vec3 EgoCamera::Heading() const {
    const Engine::Transform* carrier = GetTransform()->Parent();
    glm::vec3 forward = carrier ? carrier->Rotation() * kWorldForward : kWorldForward;
    forward.y = 0.0f;
    float length = glm::length(forward);
    return length > 0.001f ? forward / length : kWorldForward;
}

glm::vec3 EgoCamera::FrameDirection(const glm::vec3& direction, const glm::vec3& heading,
                                    const Data::Configs::EgoCameraConfig& config) {
    float pitch = glm::degrees(std::asin(std::clamp(direction.y, -1.0f, 1.0f))) + config.framingPitch;
    pitch = std::clamp(pitch, config.lookPitchMin, std::max(config.lookPitchMin, config.lookPitchMax));
    glm::vec3 flat(direction.x, 0.0f, direction.z);
    float flatLength = glm::length(flat);
    // Straight up or down has no way of its own: the heading's
    float yaw = 0.0f;
    if (flatLength > 1e-6f) {
        flat /= flatLength;
        yaw = glm::degrees(std::atan2(glm::cross(heading, flat).y, glm::dot(heading, flat)));
    }
    yaw = std::clamp(yaw, -std::abs(config.lookYawMax), std::abs(config.lookYawMax));
    glm::vec3 way = glm::angleAxis(glm::radians(yaw), kWorldUp) * heading;
    return way * std::cos(glm::radians(pitch)) + kWorldUp * std::sin(glm::radians(pitch));
}

void EgoCamera::Update() {
    auto* level = Levels::LevelManager::Instance();
    if (!_config || !level || !level->IsGameplay()) return;
    float dt = _config->shouldUseUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();

    if (SmoothLookAt* look = smoothLookAt.Get()) look->SetTargetDirection(LookDirection());

    if (Engine::Camera* camera = egoCamera.Get()) {
        float targetFov = IsSlowMotionActive() ? _config->standingFov : _config->defaultFov;
        camera->SetFieldOfView(Engine::Math::SmoothDamp(camera->FieldOfView(), targetFov, _fovVelocity,
                                                        _config->smoothTimeFov, kMaxFovSpeed, dt));
    }
}

}  // namespace Game::Components
