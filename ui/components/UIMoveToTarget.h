#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "ui/windows/UIElement.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace UI::Components {

// One flyer: a managed element that flies from where it was placed to a target along curves
// over normalised time, swinging sideways on the way, and removes itself on arrival. The
// target is read anew each frame, so a counter that moves is still reached
class UIMoveToTarget : public Helpers::UIElement {
public:
    // Seconds of the flight
    float m_duration = 1.0f;
    // Canvas units of the sideways swing at a curve value of 1
    float m_curveHorizontalScale = 300.0f;
    Engine::AnimationCurve m_curveHorizontal;
    Engine::AnimationCurve m_curveInterpolate;
    Engine::AnimationCurve m_curveImageScale;
    float m_imgScaleMultiplier = 1.0f;
    // The swing goes left or right by chance; off, always right
    bool m_randomSign = true;
    bool m_destroyIfReachedTarget = true;
    // Half the width and height of the box the start point is picked from
    glm::vec2 m_spawnDeviation{0.0f};

    // Starts the flight from the current position moved by a random offset
    void Create(Engine::Transform* target);
    // The target is gone, or the flyer is on it
    bool HasReachedTarget() const;
    bool Started() const { return m_timer >= 0.0f; }

    // Places a UI object's pivot at a world position (screen pixels under an overlay
    // canvas) through its anchored position, so the next layout keeps it there
    static void PlaceAt(Engine::Transform& transform, const glm::vec3& worldPosition);

    static void Describe(Engine::FieldList<UIMoveToTarget>& f);

protected:
    void Update() override;
    virtual void UpdateFlight();

private:
    Engine::Handle<Engine::Transform> m_target;
    glm::vec3 m_startPosition{0.0f};
    float m_timer = -1.0f;
    float m_sign = 1.0f;
};

}  // namespace UI::Components
