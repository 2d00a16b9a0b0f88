#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Helpers {

// About the object's own axes or the world's
enum class RotationSpace { Self, World };

}  // namespace Helpers

SW_ENUM_NAMES(Helpers::RotationSpace, {"Self", Helpers::RotationSpace::Self}, {"World", Helpers::RotationSpace::World});

namespace Helpers {

// Turns its object at a steady rate: coins, pickups, projectiles in flight
class BasicRotator : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<BasicRotator>& f);

    // Degrees per second about each axis, times the speed
    void SetAnglesPerSecond(const glm::vec3& degrees) { m_anglesPerSecond = degrees; }
    void SetSpeed(float speed) { m_speed = speed; }
    void SetSpace(RotationSpace space) { m_space = space; }
    void SetUseUnscaledTime(bool unscaled) { m_useUnscaledTime = unscaled; }
    // Turns in the physics step instead of the frame
    void SetUsePhysicsStep(bool physicsStep) { m_usePhysicsStep = physicsStep; }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    void Turn(float seconds);

    glm::vec3 m_anglesPerSecond{0.0f, 90.0f, 0.0f};
    float m_speed = 1.0f;
    RotationSpace m_space = RotationSpace::Self;
    bool m_useUnscaledTime = false;
    bool m_usePhysicsStep = false;
};

}  // namespace Helpers
