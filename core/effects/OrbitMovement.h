#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace Helpers {

// Circles its object around a pivot object at a steady angular speed
class OrbitMovement : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<OrbitMovement>& f);

    void SetPivot(Engine::Transform* pivot) { m_pivot = pivot; }
    void SetRotationAxis(const glm::vec3& axis) { m_rotationAxis = axis; }
    // Degrees per second
    void SetSpeed(float degreesPerSecond) { m_speed = degreesPerSecond; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Transform> m_pivot;
    glm::vec3 m_rotationAxis{0.0f, 1.0f, 0.0f};
    float m_speed = 50.0f;
    bool m_unscaledTime = false;
};

}  // namespace Helpers
