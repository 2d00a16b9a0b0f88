#include "gameplay/player/SplineMovement.h"

#include "common/extensions/SplineEngineExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace Game::Players {

namespace {
// How far before the end a stopped or wrapped mover is held, so a sample there still lies on
// the last curve
constexpr float kEndMargin = 0.001f;
}  // namespace

void SplineMovement::Awake() { _rigidbody = GetGameObject()->GetComponent<Engine::Rigidbody>(); }

void SplineMovement::Init(Engine::Spline* spline,
                          std::shared_ptr<const Data::Configs::SplineMovementConfig> splineMovementConfig) {
    currentMovementConfig = std::move(splineMovementConfig);
    currentSpline = spline;
    if (!spline) return;
    glm::vec3 start = spline->NodeCount() > 0 ? spline->NodePosition(0) : spline->GetTransform()->Position();
    // Placed, not moved there: the bodies of the object and its children (the blade) jump
    // without sweeping whatever stands between where they were made and the start
    for (Engine::Rigidbody* body : GetGameObject()->GetComponentsInChildren<Engine::Rigidbody>(true)) body->Teleport();
    GetTransform()->SetPosition(start);
    SetCurrentPositionOnSpline(start);
}

void SplineMovement::SetCurrentPositionOnSpline(const glm::vec3& position) {
    Engine::Spline* spline = currentSpline.Get();
    if (!spline) return;
    GetTransform()->SetParent(spline->GetTransform(), true);
    float distance = 0.0f;
    Engine::CurveSample sample = Helpers::SplineEngineExtensions::GetProjectionSample(*spline, position, distance);
    SetPosition(sample);
    _currentDistance = distance;
    if (currentMovementConfig && currentMovementConfig->shouldSetRotation)
        GetTransform()->SetRotation(sample.Rotation());
    _hasReachedEnd = false;
}

bool SplineMovement::GetProjectOntoSplineResult(const Engine::Spline& spline, glm::vec3& position, glm::quat& rotation,
                                                float& distanceInSpline) const {
    Engine::CurveSample sample =
        Helpers::SplineEngineExtensions::GetProjectionSample(spline, GetTransform()->Position(), distanceInSpline);
    position = GetFinalLocation(sample);
    rotation = sample.Rotation();
    return sample.curveIndex >= 0;
}

glm::vec3 SplineMovement::GetFinalLocation(const Engine::CurveSample& sample) const {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    float y = currentMovementConfig ? currentMovementConfig->yPositionOffset : 0.0f;
    float x = currentMovementConfig ? currentMovementConfig->xPositionOffset : 0.0f;
    return sample.location + up * y - glm::cross(sample.tangent, up) * x;
}

void SplineMovement::SetPosition(const Engine::CurveSample& sample) {
    glm::vec3 location = GetFinalLocation(sample);
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->MovePosition(location);
    else GetTransform()->SetPosition(location);
}

float SplineMovement::Progress() const {
    Engine::Spline* spline = currentSpline.Get();
    float length = spline ? spline->Length() : 0.0f;
    return length > 0.0f ? _currentDistance / length : 0.0f;
}

void SplineMovement::UpdateTransform(float dt) {
    Engine::Spline* spline = currentSpline.Get();
    if (!spline || !currentMovementConfig) return;
    const bool stopAtEnd = currentMovementConfig->shouldStopAtEnd;
    _currentDistance += m_speed * dt;
    const float length = spline->Length();
    if (_currentDistance > length) {
        if (stopAtEnd) {
            _hasReachedEnd = true;
            _currentDistance = length - kEndMargin;
        } else {
            _currentDistance = 0.0f;
        }
    } else if (_currentDistance < 0.0f) {
        _currentDistance = stopAtEnd ? 0.0f : length - kEndMargin;
    }

    Engine::CurveSample sample = spline->GetSampleAtDistance(_currentDistance);
    SetPosition(sample);
    if (currentMovementConfig->shouldSetRotation) {
        if (Engine::Rigidbody* body = _rigidbody.Get()) body->MoveRotation(sample.Rotation());
        else GetTransform()->SetRotation(sample.Rotation());
    }
}

void SplineMovement::Update() {
    if (RunsIn(Data::Enums::UpdateMode::Frame)) UpdateTransform(Engine::Time::DeltaTime());
}

void SplineMovement::FixedUpdate() {
    if (RunsIn(Data::Enums::UpdateMode::PhysicsStep)) UpdateTransform(Engine::Time::FixedDeltaTime());
}

void SplineMovement::LateUpdate() {
    if (RunsIn(Data::Enums::UpdateMode::LateFrame)) UpdateTransform(Engine::Time::DeltaTime());
}

}  // namespace Game::Players
