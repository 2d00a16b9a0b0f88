#include "engine/math/VectorUtils.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/time/Time.h"

namespace Engine::Math {
namespace {

template <typename Vec>
Vec SmoothDampVector(const Vec& current, Vec target, Vec& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vec originalTarget = target;
    Vec change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    Vec temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec output = target + (change + temp) * decay;

    // Past the target means the output has moved beyond it along the approach direction
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vec(0.0f);
    }
    return output;
}

}  // namespace

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // Cross with the world axis least aligned with v, so the result is never near zero
    glm::vec3 a = glm::abs(v);
    glm::vec3 axis =
        a.x <= a.y && a.x <= a.z ? glm::vec3(1, 0, 0) : (a.y <= a.z ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
    return glm::normalize(glm::cross(v, axis));
}

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::vec3 SlerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    float lengthA = glm::length(a);
    float lengthB = glm::length(b);
    if (lengthA < 1e-6f || lengthB < 1e-6f) return glm::mix(a, b, t);

    glm::vec3 fromDirection = a / lengthA;
    glm::vec3 toDirection = b / lengthB;
    glm::vec3 axis = glm::cross(fromDirection, toDirection);
    float sine = glm::length(axis);
    float cosine = glm::dot(fromDirection, toDirection);
    if (sine < 1e-6f) {
        if (cosine > 0.0f) return glm::mix(a, b, t);
        axis = AnyPerpendicular(fromDirection);
    } else {
        axis /= sine;
    }
    // atan2 keeps small angles accurate where acos of a cosine near 1 would not
    float angle = std::atan2(sine, cosine);
    glm::vec3 direction = glm::angleAxis(angle * t, axis) * fromDirection;
    return direction * LerpUnclamped(lengthA, lengthB, t);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, Time::DeltaTime());
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, Time::DeltaTime());
}

glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Engine::Math
