#include "engine/math/VectorUtils.h"

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/time/Time.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine::Math {
namespace {

using Engine::Testing::VecNear;

const glm::vec3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1), kZero(0.0f);

TEST(MathVector, AngleIsUnsignedAndZeroForZeroVectors) {
    struct Case {
        glm::vec3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {kRight, kUp, 90.0f},          {kRight, -kRight, 180.0f},
        {kRight * 3.0f, kRight, 0.0f}, {glm::vec3(1, 1, 0), kRight * 5.0f, 45.0f},
        {kRight, kZero, 0.0f},         {kZero, kZero, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Angle(c.from, c.to), c.degrees, 1e-3f)
            << testing::PrintToString(c.from) << " " << testing::PrintToString(c.to);
    EXPECT_NEAR(Angle(glm::vec2(1, 0), glm::vec2(-1, 1)), 135.0f, 1e-3f);
}

TEST(MathVector, SignedAngleAgreesWithAngleAxis) {
    struct Case {
        glm::vec3 from, to, axis;
        float degrees;
    };
    const Case cases[] = {
        {kRight, kForward, kUp, -90.0f},
        {kForward, kRight, kUp, 90.0f},
        {kRight, kUp, kForward, 90.0f},
        {glm::vec3(1, 0, 1), glm::vec3(-2, 0, 2), kUp, -90.0f},
        {glm::vec3(1, 0, 1), glm::vec3(1, 0, -1), -kUp, -90.0f},
    };
    for (const Case& c : cases) {
        float degrees = SignedAngle(c.from, c.to, c.axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-3f);
        // Turning `from` by the signed angle about the axis lands on `to`
        EXPECT_TRUE(VecNear(AngleAxis(degrees, c.axis) * glm::normalize(c.from), glm::normalize(c.to)));
    }
    // The axis only picks the sign; it need not be perpendicular or unit length
    EXPECT_NEAR(SignedAngle(kForward, kRight, glm::vec3(0.3f, 2.0f, 0.1f)), 90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle(glm::vec2(1, 0), glm::vec2(0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(glm::vec2(0, 1), glm::vec2(1, 0)), -90.0f, 1e-4f);
}

TEST(MathVector, ProjectionsAndReflection) {
    EXPECT_TRUE(VecNear(Project(glm::vec3(3, 4, 5), glm::vec3(2, 0, 0)), glm::vec3(3, 0, 0)));
    EXPECT_TRUE(VecNear(Project(glm::vec3(3, 4, 5), kZero), kZero));
    EXPECT_TRUE(VecNear(ProjectOnPlane(glm::vec3(3, 4, 5), glm::vec3(0, 2, 0)), glm::vec3(3, 0, 5)));
    EXPECT_TRUE(VecNear(ProjectOnPlane(glm::vec3(3, 4, 5), kZero), glm::vec3(3, 4, 5)));
    EXPECT_TRUE(VecNear(Reflect(glm::vec3(1, -1, 0), kUp), glm::vec3(1, 1, 0)));
    EXPECT_TRUE(VecNear(Reflect(glm::vec2(2, 3), glm::vec2(-1, 0)), glm::vec2(-2, 3)));
}

TEST(MathVector, LengthsAndSteps) {
    EXPECT_TRUE(VecNear(Normalize(glm::vec3(0, 3, 4)), glm::vec3(0, 0.6f, 0.8f)));
    EXPECT_TRUE(VecNear(Normalize(glm::vec3(1e-7f, 0, 0)), kZero));
    EXPECT_FLOAT_EQ(Distance(glm::vec3(1, 2, 3), glm::vec3(4, 6, 3)), 5.0f);

    EXPECT_TRUE(VecNear(ClampMagnitude(glm::vec3(3, 4, 0), 2.5f), glm::vec3(1.5f, 2, 0)));
    EXPECT_TRUE(VecNear(ClampMagnitude(glm::vec3(3, 4, 0), 10.0f), glm::vec3(3, 4, 0)));
    EXPECT_TRUE(VecNear(ClampMagnitude(glm::vec2(0, -8), 2.0f), glm::vec2(0, -2)));

    const glm::vec3 target(3, 4, 0);
    EXPECT_TRUE(VecNear(MoveTowards(kZero, target, 1.0f), glm::vec3(0.6f, 0.8f, 0)));
    EXPECT_TRUE(VecNear(MoveTowards(kZero, target, 10.0f), target));
    EXPECT_TRUE(VecNear(MoveTowards(kZero, target, -1.0f), glm::vec3(-0.6f, -0.8f, 0)));
    EXPECT_TRUE(VecNear(MoveTowards(target, target, 1.0f), target));

    EXPECT_TRUE(VecNear(Lerp(kZero, target, 2.0f), target));
    EXPECT_TRUE(VecNear(LerpUnclamped(kZero, target, 2.0f), target * 2.0f));
}

TEST(MathVector, SlerpTurnsDirectionAndBlendsLength) {
    glm::vec3 half = Slerp(kRight * 2.0f, kUp * 4.0f, 0.5f);
    EXPECT_TRUE(VecNear(half, glm::normalize(glm::vec3(1, 1, 0)) * 3.0f));
    EXPECT_TRUE(VecNear(Slerp(kRight, kUp, 1.5f), kUp));
    EXPECT_TRUE(VecNear(SlerpUnclamped(kRight, kUp, 2.0f), -kRight));
    EXPECT_TRUE(VecNear(Slerp(kZero, kUp * 2.0f, 0.25f), kUp * 0.5f));

    glm::vec3 across = Slerp(kRight, -kRight * 3.0f, 0.5f);
    EXPECT_NEAR(glm::length(across), 2.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(across, kRight), 0.0f, 1e-5f);
}

TEST(MathVector, AnyPerpendicularIsUnitAndPerpendicular) {
    for (glm::vec3 v : {kRight, -kUp, kForward * 7.0f, glm::vec3(1, 1, 1), glm::vec3(-0.2f, 5.0f, 0.1f)}) {
        glm::vec3 p = AnyPerpendicular(v);
        EXPECT_NEAR(glm::length(p), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(p, v), 0.0f, 1e-5f);
    }
}

TEST(MathVector, SmoothDampConvergesAlongTheLineWithoutOvershoot) {
    const glm::vec3 target(10, 5, -3);
    const float maxSpeed = 4.0f, deltaTime = 0.02f;
    glm::vec3 value(0.0f), velocity(0.0f);
    float distance = glm::distance(value, target);
    for (int step = 0; step < 1500; ++step) {
        glm::vec3 next = SmoothDamp(value, target, velocity, 0.25f, maxSpeed, deltaTime);
        ASSERT_LE(glm::distance(next, value), maxSpeed * deltaTime * 1.001f) << "step " << step;
        ASSERT_LE(glm::distance(next, target), distance) << "step " << step;
        // Starting at rest it never leaves the straight line to the target
        ASSERT_NEAR(glm::length(glm::cross(next, target)), 0.0f, 1e-3f) << "step " << step;
        value = next;
        distance = glm::distance(value, target);
    }
    EXPECT_TRUE(VecNear(value, target, 1e-4f));

    glm::vec2 flat(0.0f), flatVelocity(0.0f);
    for (int step = 0; step < 500; ++step)
        flat = SmoothDamp(flat, glm::vec2(-2, 1), flatVelocity, 0.1f, Infinity, 0.02f);
    EXPECT_TRUE(VecNear(flat, glm::vec2(-2, 1), 1e-4f));
}

TEST(MathVector, SmoothDampLandsOnTheTargetWhenItWouldPassIt) {
    glm::vec3 velocity(50, 0, 0);
    glm::vec3 value = SmoothDamp(glm::vec3(0.9f, 0, 0), glm::vec3(1, 0, 0), velocity, 0.3f, Infinity, 0.1f);
    EXPECT_TRUE(VecNear(value, glm::vec3(1, 0, 0)));
    EXPECT_TRUE(VecNear(velocity, kZero));
}

TEST(MathVector, SmoothDampWithoutDeltaTimeUsesTheFrameTime) {
    Time::Reset();
    Time::BeginFrame(0.04f);
    glm::vec3 implicitVelocity(0.0f), explicitVelocity(0.0f);
    const glm::vec3 target(3, 4, 5);
    glm::vec3 implicitValue = SmoothDamp(kZero, target, implicitVelocity, 0.3f);
    Time::Reset();
    EXPECT_EQ(implicitValue, SmoothDamp(kZero, target, explicitVelocity, 0.3f, Infinity, 0.04f));
    EXPECT_EQ(implicitVelocity, explicitVelocity);
}

}  // namespace
}  // namespace Engine::Math
