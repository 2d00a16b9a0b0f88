#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Readable failure messages for GLM values
namespace glm {
template <length_t L, typename T, qualifier Q>
void PrintTo(const vec<L, T, Q>& v, std::ostream* os) {
    *os << "(";
    for (length_t i = 0; i < L; ++i) *os << (i ? ", " : "") << v[i];
    *os << ")";
}
template <typename T, qualifier Q>
void PrintTo(const qua<T, Q>& q, std::ostream* os) {
    *os << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
}  // namespace glm

namespace Engine::Testing {

template <glm::length_t L, glm::qualifier Q>
::testing::AssertionResult VecNear(const glm::vec<L, float, Q>& actual, const glm::vec<L, float, Q>& expected,
                                   float tolerance = 1e-5f) {
    for (glm::length_t i = 0; i < L; ++i) {
        if (!(std::abs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                                 << " of " << ::testing::PrintToString(expected);
    }
    return ::testing::AssertionSuccess();
}

// Angle in degrees of the rotation taking a to b, in double so it stays exact for tiny
// differences (acos of a float dot near 1 cannot resolve below about 0.05 degrees)
inline double RotationDifference(const glm::quat& a, const glm::quat& b) {
    glm::dquat d = glm::inverse(glm::dquat(a)) * glm::dquat(b);
    double sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return glm::degrees(2.0 * std::atan2(sine, std::abs(d.w)));
}

inline ::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                               double toleranceDegrees = 1e-3) {
    double difference = RotationDifference(actual, expected);
    if (difference <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " differs from "
                                         << ::testing::PrintToString(expected) << " by " << difference << " degrees";
}

}  // namespace Engine::Testing
