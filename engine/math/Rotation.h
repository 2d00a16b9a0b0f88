#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Rotations with the usual game-engine conventions: +X right, +Y up, +Z forward; Euler
// angles in degrees, applied about Z, then X, then Y.
namespace Engine::Math {

glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// Degrees, each in [0, 360)
glm::vec3 EulerAngles(const glm::quat& rotation);
// Rotation whose +Z looks along `forward` with +Y as close to `up` as it can be;
// identity for a zero forward
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace Engine::Math
