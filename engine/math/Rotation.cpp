#include "engine/math/Rotation.h"

#include <cmath>

#include "engine/math/MathUtils.h"
#include "engine/math/VectorUtils.h"

namespace Engine::Math {

glm::quat Euler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    // Double precision: near gimbal lock Y and Z come from matrix entries scaled by cos(X),
    // where float rounding alone turns into tenths of a degree
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // m = Ry * Rx * Rz; m[col][row]
    double sx = -m[2][1];
    double cx = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    double x = std::atan2(sx, cx);
    double y, z;
    if (cx > 1e-6) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn into Y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    auto wrap = [](double radians) {
        double deg = std::fmod(glm::degrees(radians), 360.0);
        if (deg < 0.0) deg += 360.0;
        float result = static_cast<float>(deg);
        return result >= 360.0f ? 0.0f : result;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up is parallel to forward: pick any right axis
        r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    float length = glm::length(axis);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * Deg2Rad, axis / length);
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 f = Normalize(from);
    glm::vec3 t = Normalize(to);
    if (f == glm::vec3(0.0f) || t == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 axis = glm::cross(f, t);
    float sine = glm::length(axis);
    float cosine = glm::dot(f, t);
    // Opposite vectors: any perpendicular axis is as good as another
    if (cosine < 0.0f && sine < 1e-7f) return glm::angleAxis(Pi, AnyPerpendicular(f));
    // The half-way quaternion (1 + cos, from x to). Near a half turn 1 + cos cancels to
    // noise; sin^2 / (1 - cos) is the same number without the cancellation
    float w = cosine >= 0.0f ? 1.0f + cosine : sine * sine / (1.0f - cosine);
    return glm::normalize(glm::quat(w, axis.x, axis.y, axis.z));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    float cosine = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return cosine > 1.0f - 1e-6f ? 0.0f : std::acos(cosine) * 2.0f * Rad2Deg;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    // glm::slerp takes the shortest path and falls back to a lerp for nearly equal inputs
    return glm::normalize(glm::slerp(a, b, t));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace Engine::Math
