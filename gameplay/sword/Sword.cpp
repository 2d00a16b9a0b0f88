#include "gameplay/sword/Sword.h"

#include <cmath>

#include "core/config/GameConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorUtils.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/sword/SwordCollisionHandler.h"

namespace Game::Players {
namespace {

// Smoothing is capped so fast, not instantaneous: pixels (or degrees) per second
constexpr float kMaxSmoothSpeed = 10000.0f;
// Pointer movement shorter than this (squared, in pixels after sensitivity) is a resting finger
constexpr float kMinGlideDeltaSqr = 0.01f;
// The near point must lag its target by more than this (squared, in pixels) to turn the blade
constexpr float kMinRollDistanceSqr = 0.1f;

glm::vec2 ClampToDisc(glm::vec2 point, float radius) {
    return glm::dot(point, point) > radius * radius ? Engine::Math::ClampMagnitude(point, radius) : point;
}

bool LevelIsInUserInput() {
    auto* level = Levels::LevelManager::Instance();
    return level && level->IsGameplay();
}

}  // namespace

void Sword::Describe(Engine::FieldList<Sword>& f) {
    f.Field("near", &Sword::near);
    f.Field("far", &Sword::far);
    f.Field("mesh", &Sword::mesh);
    f.Field("colliders", &Sword::colliders);
    f.Field("swordCollisionHandler", &Sword::swordCollisionHandler);
}

SwordCollisionHandler* Sword::GetSwordCollisionHandler() const { return swordCollisionHandler.Get(); }

const Data::Serializables::WeaponData* Sword::EquippedWeapon() {
    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    Managers::SaveDataManager* save = Managers::Services::Current().saveDataManager();
    if (!config || !save) return nullptr;
    return &config->GetWeaponData(save->Data().m_equippedWeaponType);
}

void Sword::Awake() {
    if (auto config = Managers::Services::Current().swordConfig()) _config = *config;
    _mainCamera = Engine::Camera::Main();
}

void Sword::Start() {
    _startMouseOffset = ScreenSize() * 0.5f;
    _startPosLocal = GetTransform()->LocalPosition();
    _startRotationLocal = GetTransform()->LocalRotation();
    _wasControlling = false;
    _trailRenderers.clear();
    for (Engine::TrailRenderer* trail : GetGameObject()->GetComponentsInChildren<Engine::TrailRenderer>(true))
        _trailRenderers.emplace_back(trail);

    SetCollidersEnabled(_config.colliderEnabledOnStart);
    if (_config.disableTrailRenderersOnIdle) SetTrailRenderersEnabled(false);
    if (_config.hideSwordAtStart && mesh) SetMeshVisible(false);
    if (_config.enableDelay == 0.0f) _enableTimer.Start(0.0f);
}

void Sword::Update() {
    const float deltaTime = Engine::Time::UnscaledDeltaTime();
    // A press the interface took (a button) is not a swipe: it neither moves the blade nor
    // starts the run
    const bool holding = Managers::Services::Current().windowManagerExists() && Engine::Input::PointerHeld() &&
                         !Engine::Input::PressTakenByUi();

    if (_isInputEnabled) {
        _mouseDelta = GetMouseDelta() * _config.sensitivity;
        if (glm::dot(_mouseDelta, _mouseDelta) > kMinGlideDeltaSqr) _lastMouseDeltaGreaterZero = _mouseDelta;
    }

    // A blocked hit takes the input away, and the sword is pushed on by the stored delta
    const bool controlling = holding || !_isInputEnabled;
    if (_isInputEnabled && !holding && _wasControlling) _timerBackToOriginDelay.Start(_config.backToOriginDelay);

    // After the finger lifts, the sword glides on with its last swipe
    _timerBackToOriginDelay.UpdateUnscaled();
    const bool gliding = _timerBackToOriginDelay.State() == Helpers::TimerState::Running;
    if (gliding) _mouseDelta = _lastMouseDeltaGreaterZero;

    const bool isFirstInput = TakeFirstInput(controlling);
    const bool moving = controlling || gliding;

    if ((!moving && _config.backToOriginEnabled) || _waitForFirstInput) {
        if (_config.backToOriginEnabled && !_waitForFirstInput) EaseBackToRest(deltaTime);
    } else {
        FollowPointer(isFirstInput, deltaTime);
    }

    UpdateIdleState(moving);
    _wasControlling = controlling;
}

bool Sword::TakeFirstInput(bool controlling) {
    if (!controlling || !_waitForFirstInput || !LevelIsInUserInput()) return false;
    _waitForFirstInput = false;
    SetCollidersEnabled(true);
    if (_config.hideSwordAtStart && mesh && !_config.hideSwordOnIdle) SetMeshVisible(true);
    return true;
}

void Sword::EaseBackToRest(float deltaTime) {
    const float t = Engine::Math::Clamp01(_config.backToOriginLerpSpeed * deltaTime);
    Engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(glm::mix(transform->LocalPosition(), _startPosLocal, t));
    transform->SetLocalRotation(Engine::Math::Slerp(transform->LocalRotation(), _startRotationLocal, t));
}

void Sword::FollowPointer(bool isFirstInput, float deltaTime) {
    const glm::vec3 nearPos =
        UpdatePos(_pos2DNearTarget, _pos2DNear, _config.nearPositionZ, _config.factorNear, _config.lerpSpeedNear,
                  _smoothVelocityNear, _mouseDelta, _config.swordOffsetNear, isFirstInput, deltaTime);
    const glm::vec3 farPos =
        UpdatePos(_pos2DFarTarget, _pos2DFar, _config.farPositionZ, _config.factorFar, _config.lerpSpeedFar,
                  _smoothVelocityFar, _mouseDelta, _config.swordOffsetFar, isFirstInput, deltaTime);
    GetTransform()->SetPositionAndRotation(nearPos, Engine::Math::LookRotation(farPos - nearPos, glm::vec3(0, 1, 0)));

    // The blade turns its edge towards where the near point is heading; a point that has all
    // but arrived keeps the last heading instead of spinning on noise
    const glm::vec2 lag = _pos2DNearTarget - _pos2DNear;
    if (glm::dot(lag, lag) > kMinRollDistanceSqr) _targetAngle = std::atan2(lag.y, lag.x) * Engine::Math::Rad2Deg;
    if (mesh) RollBlade(deltaTime);

    if (near) near->SetPosition(nearPos);
    if (far) far->SetPosition(farPos);
}

void Sword::RollBlade(float deltaTime) {
    const float delta = Engine::Math::DeltaAngle(_currentAngle, _targetAngle);
    if (_config.shouldUseLerp) {
        _currentAngle += delta * Engine::Math::Clamp01(_config.angleLerpSpeed * deltaTime);
    } else {
        _currentAngle = Engine::Math::SmoothDamp(_currentAngle, _currentAngle + delta, _angleVelocity,
                                                 _config.angleSmoothTime, kMaxSmoothSpeed, deltaTime);
    }
    const glm::vec3 euler = mesh->EulerAngles();
    mesh->SetEulerAngles(glm::vec3(euler.x, euler.y, _currentAngle));
}

glm::vec3 Sword::UpdatePos(glm::vec2& target, glm::vec2& current, float z, float factor, float lerpSpeed,
                           glm::vec2& smoothVelocity, glm::vec2 mouseDelta, const glm::vec3& offset3D,
                           bool isFirstInput, float deltaTime) {
    const float radius = _config.maxDistance2D * factor;
    if (_config.repositionOnInputDown &&
        ((Engine::Input::PointerDown() && !Engine::Input::PressTakenByUi()) || isFirstInput)) {
        target = current = Engine::Input::PointerPosition() - _startMouseOffset;
        smoothVelocity = glm::vec2(0.0f);
        mouseDelta = glm::vec2(0.0f);
    }

    target = ClampToDisc(target + mouseDelta * factor, radius);
    current = ClampToDisc(current, radius);
    if (_config.shouldUseLerp) {
        current = glm::mix(current, target, Engine::Math::Clamp01(deltaTime * lerpSpeed));
    } else {
        current =
            Engine::Math::SmoothDamp(current, target, smoothVelocity, _config.smoothTime, kMaxSmoothSpeed, deltaTime);
    }
    current = ClampToDisc(current, radius);
    return ConvertTo3DPos(current, z) + offset3D;
}

glm::vec3 Sword::ConvertTo3DPos(glm::vec2 pos2D, float z) const {
    // The camera taken on creation may be the start-up camera, or gone by now: then the
    // current main camera serves
    Engine::Camera* camera = _mainCamera.Get();
    if (!camera || !camera->IsActiveAndEnabled()) camera = Engine::Camera::Main();
    if (!camera) return GetTransform()->Position();
    const glm::vec2 screen = _startMouseOffset + pos2D;
    return camera->ScreenToWorldPoint(glm::vec3(screen, z));
}

glm::vec2 Sword::GetMouseDelta() {
    const glm::vec2 position = Engine::Input::PointerPosition();
    if (!IsValidScreenPos(position) || !Engine::Input::PointerHeld() || Engine::Input::PressTakenByUi()) {
        _lastMousePosValid = false;
        return glm::vec2(0.0f);
    }
    // The first frame of a touch only records where it began
    const glm::vec2 delta = _lastMousePosValid ? position - _lastMousePos : glm::vec2(0.0f);
    _lastMousePosValid = true;
    _lastMousePos = position;
    return delta;
}

bool Sword::IsValidScreenPos(glm::vec2 screenPos) const {
    const glm::vec2 size = ScreenSize();
    return screenPos.x >= 0.0f && screenPos.x < size.x && screenPos.y >= 0.0f && screenPos.y < size.y;
}

glm::vec2 Sword::ScreenSize() const { return glm::vec2(Engine::Input::ScreenSize()); }

void Sword::UpdateIdleState(bool moving) {
    if (moving || _waitForFirstInput) {
        _disableTimer.Stop();
        _disableTrailTimer.Stop();
    } else {
        if (_disableTimer.State() == Helpers::TimerState::Disabled) _disableTimer.Start(_config.disableDelay);
        if (_disableTrailTimer.State() == Helpers::TimerState::Disabled)
            _disableTrailTimer.Start(_config.disableTrailDelay);
        _disableTimer.UpdateUnscaled();
        _disableTrailTimer.UpdateUnscaled();
    }

    if (_config.enableDelay > 0.0f) {
        if (!moving) _enableTimer.Stop();
        else if (_enableTimer.State() == Helpers::TimerState::Disabled) _enableTimer.Start(_config.enableDelay);
    }
    _enableTimer.UpdateUnscaled();

    const bool active = moving || _disableTimer.State() == Helpers::TimerState::Running;
    if (_config.disableCollidersOnIdle) SetCollidersEnabled(active);
    if (_config.disableTrailRenderersOnIdle)
        SetTrailRenderersEnabled(moving || _disableTrailTimer.State() == Helpers::TimerState::Running);
    if (_config.hideSwordOnIdle) SetMeshVisible(active && !_waitForFirstInput && _enableTimer.Elapsed());
}

void Sword::SetMeshVisible(bool visible) {
    if (!mesh) return;
    for (Engine::MeshRenderer* renderer : mesh->GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true))
        renderer->SetEnabled(visible);
}

void Sword::SetTrailRenderersEnabled(bool enabled) {
    for (const auto& trail : _trailRenderers)
        if (trail) trail->SetEnabled(enabled);
}

void Sword::SetCollidersEnabled(bool enabled) {
    for (const auto& collider : colliders)
        if (collider) collider->GetGameObject()->SetActive(enabled);
}

}  // namespace Game::Players
