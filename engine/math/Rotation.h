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

// `degrees` about `axis`, which need not be unit length; identity for a zero axis
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The smallest rotation taking the direction of `from` to that of `to`; a half turn about some
// perpendicular axis for opposite vectors, identity when either is zero
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
inline glm::quat Inverse(const glm::quat& rotation) { return glm::inverse(rotation); }

// Angle between two rotations in degrees, in [0, 180]. Rotations closer than about 0.16
// degrees count as equal and give 0, as in the classic engine
float Angle(const glm::quat& a, const glm::quat& b);

// Spherical interpolation along the shortest path; t is clamped
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Normalised linear interpolation along the shortest path: cheaper than Slerp, uneven speed
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Turns from towards to by at most maxDegreesDelta, never past it; negative turns away
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

}  // namespace Engine::Math
