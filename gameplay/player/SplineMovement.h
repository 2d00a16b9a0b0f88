#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/config/SplineMovementConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/spline/CurveSample.h"
#include "engine/spline/Spline.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Game::Players {

// Carries its object along a level path at `Speed`, in the frame phase its configuration
// chooses. The object becomes a child of the path's object; with a physics body it moves by
// physics moves, so what it touches on the way is pushed and reported
class SplineMovement : public Engine::Behaviour {
public:
    // Stands the object on the path's first node
    void Init(Engine::Spline* spline, std::shared_ptr<const Data::Configs::SplineMovementConfig> splineMovementConfig);
    // Projects `position` onto the path and moves there; clears HasReachedEnd
    void SetCurrentPositionOnSpline(const glm::vec3& position);
    // Where the object would stand if projected onto `spline` now, without moving it
    bool GetProjectOntoSplineResult(const Engine::Spline& spline, glm::vec3& position, glm::quat& rotation,
                                    float& distanceInSpline) const;
    // Advances by Speed * dt with the end and wrap rules of the configuration
    void UpdateTransform(float dt);
    void SetPosition(const Engine::CurveSample& sample);
    glm::vec3 GetFinalLocation(const Engine::CurveSample& sample) const;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    bool HasReachedEnd() const { return _hasReachedEnd; }
    float DefaultSpeed() const { return currentMovementConfig ? currentMovementConfig->defaultSpeed : 0.0f; }
    // 0 at the start, just under 1 at the end
    float Progress() const;
    float CurrentDistance() const { return _currentDistance; }
    Engine::Spline* CurrentSpline() const { return currentSpline.Get(); }

    std::shared_ptr<const Data::Configs::SplineMovementConfig> currentMovementConfig;
    Engine::Handle<Engine::Spline> currentSpline;

    static void Describe(Engine::FieldList<SplineMovement>&) {}

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    bool RunsIn(Data::Enums::UpdateMode mode) const {
        return currentMovementConfig && currentMovementConfig->updateMode == mode;
    }

    float _currentDistance = 0.0f;
    Engine::Handle<Engine::Rigidbody> _rigidbody;
    float m_speed = 0.0f;
    bool _hasReachedEnd = false;
};

}  // namespace Game::Players
