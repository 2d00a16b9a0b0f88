#pragma once

#include <glm/glm.hpp>

#include "engine/math/MathUtils.h"

// Vector helpers with game-engine semantics on top of GLM. The templates take glm::vec2 and
// glm::vec3 alike; angles are in degrees
namespace Engine::Math {

template <glm::length_t L, glm::qualifier Q>
using FloatVec = glm::vec<L, float, Q>;

// Unit vector, or zero for vectors too short to have a direction (glm::normalize gives NaN)
template <glm::length_t L, glm::qualifier Q>
FloatVec<L, Q> Normalize(const FloatVec<L, Q>& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : FloatVec<L, Q>(0.0f);
}

// A unit vector at right angles to v, which must not be zero
glm::vec3 AnyPerpendicular(const glm::vec3& v);

template <glm::length_t L, glm::qualifier Q>
float Distance(const FloatVec<L, Q>& a, const FloatVec<L, Q>& b) {
    return glm::distance(a, b);
}

// Unsigned angle in [0, 180] degrees; 0 when either vector is zero
template <glm::length_t L, glm::qualifier Q>
float Angle(const FloatVec<L, Q>& from, const FloatVec<L, Q>& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}
// Angle(from, to), negative when the turn is clockwise looking down `axis`
inline float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}
// Positive counter-clockwise
inline float SignedAngle(const glm::vec2& from, const glm::vec2& to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

// Zero for a zero normal
inline glm::vec3 Project(const glm::vec3& vector, const glm::vec3& onNormal) {
    float lengthSquared = glm::dot(onNormal, onNormal);
    if (lengthSquared < Epsilon) return glm::vec3(0.0f);
    return onNormal * (glm::dot(vector, onNormal) / lengthSquared);
}
// The vector unchanged for a zero normal; the normal need not be unit length
inline glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal) {
    float lengthSquared = glm::dot(planeNormal, planeNormal);
    if (lengthSquared < Epsilon) return vector;
    return vector - planeNormal * (glm::dot(vector, planeNormal) / lengthSquared);
}
// Mirror of inDirection off the plane with unit normal inNormal
template <glm::length_t L, glm::qualifier Q>
FloatVec<L, Q> Reflect(const FloatVec<L, Q>& inDirection, const FloatVec<L, Q>& inNormal) {
    return glm::reflect(inDirection, inNormal);
}

template <glm::length_t L, glm::qualifier Q>
FloatVec<L, Q> ClampMagnitude(const FloatVec<L, Q>& vector, float maxLength) {
    float lengthSquared = glm::dot(vector, vector);
    if (lengthSquared <= maxLength * maxLength) return vector;
    return vector * (maxLength / std::sqrt(lengthSquared));
}

// Moves current in a straight line towards target by at most maxDistanceDelta, never past it
template <glm::length_t L, glm::qualifier Q>
FloatVec<L, Q> MoveTowards(const FloatVec<L, Q>& current, const FloatVec<L, Q>& target, float maxDistanceDelta) {
    FloatVec<L, Q> toTarget = target - current;
    float distanceSquared = glm::dot(toTarget, toTarget);
    if (distanceSquared == 0.0f || (maxDistanceDelta >= 0.0f && distanceSquared <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget * (maxDistanceDelta / std::sqrt(distanceSquared));
}

template <glm::length_t L, glm::qualifier Q>
FloatVec<L, Q> LerpUnclamped(const FloatVec<L, Q>& a, const FloatVec<L, Q>& b, float t) {
    return glm::mix(a, b, t);
}
template <glm::length_t L, glm::qualifier Q>
FloatVec<L, Q> Lerp(const FloatVec<L, Q>& a, const FloatVec<L, Q>& b, float t) {
    return glm::mix(a, b, Clamp01(t));
}

// Turns a towards b as directions while the length goes linearly from |a| to |b|; t is
// clamped. Opposite vectors turn about an arbitrary perpendicular axis
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);

// SmoothDamp for points: the spring pulls along the straight line to target and never
// overshoots it; maxSpeed caps the speed. Without deltaTime, Time::DeltaTime() is used
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed = Infinity);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed = Infinity);
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

}  // namespace Engine::Math
