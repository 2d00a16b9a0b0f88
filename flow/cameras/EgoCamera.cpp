#include "flow/cameras/EgoCamera.h"

#include <utility>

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
    if (!target) return kWorldForward;
    float height = _config ? _config->enemyTargetHeight : 0.0f;
    glm::vec3 toTarget = target->TargetPosition() + kWorldUp * height - position;
    float length = glm::length(toTarget);
    return length < 0.00001f ? glm::vec3(0.0f) : toTarget / length;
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
