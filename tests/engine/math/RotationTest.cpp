#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include "engine/math/MathUtils.h"
#include "engine/math/VectorUtils.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine::Math {
namespace {

using Engine::Testing::SameRotation;
using Engine::Testing::VecNear;

const glm::vec3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1);
const glm::quat kIdentity(1, 0, 0, 0);

TEST(MathRotation, EulerTurnsTheEngineWay) {
    // Positive yaw turns forward to the right, positive pitch tips it down, positive roll
    // turns right to up
    EXPECT_TRUE(VecNear(Euler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(VecNear(Euler(90, 0, 0) * kForward, -kUp));
    EXPECT_TRUE(VecNear(Euler(0, 0, 90) * kRight, kUp));
    for (glm::vec3 e : {glm::vec3(30, 60, 90), glm::vec3(-45, 10, 170), glm::vec3(80, -120, -30)}) {
        glm::quat expected = AngleAxis(e.y, kUp) * AngleAxis(e.x, kRight) * AngleAxis(e.z, kForward);
        EXPECT_TRUE(SameRotation(Euler(e), expected)) << testing::PrintToString(e);
    }
}

TEST(MathRotation, EulerAnglesGivesBackTheAnglesInZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},   {{-10, -20, -30}, {350, 340, 330}}, {{0, 0, 0}, {0, 0, 0}},
        {{45, 400, -720}, {45, 40, 0}}, {{80, 190, 359}, {80, 190, 359}},
    };
    for (const Case& c : cases) {
        glm::vec3 out = EulerAngles(Euler(c.in));
        // 359.9999 is as good as 0
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(DeltaAngle(out[i], c.out[i]), 0.0f, 1e-3f) << testing::PrintToString(c.in);
    }
}

TEST(MathRotation, EulerAnglesInvertsEulerEverywhereIncludingGimbalLock) {
    // Near X = +-90 the three angles stop being unique and float rounding in Y and Z is
    // magnified by 1 / cos(X); what must survive is the rotation they describe
    const float pitches[] = {0, 30, -60, 88, 89.2f, 89.9f, 89.99f, 89.999f, 90, -90, -89.5f, -89.995f, 90.01f, 269.9f};
    const float yaws[] = {0, 45, -135, 180, 300};
    const float rolls[] = {0, 15, -90, 170};
    for (float x : pitches)
        for (float y : yaws)
            for (float z : rolls) {
                glm::quat q = Euler(x, y, z);
                glm::vec3 angles = EulerAngles(q);
                EXPECT_TRUE(SameRotation(Euler(angles), q, 2e-3)) << x << ", " << y << ", " << z;
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(angles[i], 0.0f);
                    EXPECT_LT(angles[i], 360.0f);
                }
            }
}

TEST(MathRotation, LookRotation) {
    EXPECT_TRUE(SameRotation(LookRotation(kForward), kIdentity));
    EXPECT_TRUE(SameRotation(LookRotation(-kForward), AngleAxis(180, kUp)));
    glm::quat q = LookRotation(glm::vec3(1, 0, 1), kUp);
    EXPECT_TRUE(VecNear(q * kForward, glm::normalize(glm::vec3(1, 0, 1))));
    EXPECT_TRUE(VecNear(q * kUp, kUp));
    // Up that is not perpendicular is only a hint: forward wins, up is kept as close as it can be
    glm::quat tilted = LookRotation(glm::vec3(0, 1, 1), kUp);
    EXPECT_TRUE(VecNear(tilted * kForward, glm::normalize(glm::vec3(0, 1, 1))));
    EXPECT_TRUE(VecNear(tilted * kUp, glm::normalize(glm::vec3(0, 1, -1))));
    EXPECT_TRUE(VecNear(LookRotation(kUp, kUp) * kForward, kUp));
    EXPECT_TRUE(SameRotation(LookRotation(glm::vec3(0.0f)), kIdentity));
}

TEST(MathRotation, AngleAxisNormalisesTheAxis) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, glm::vec3(0, 5, 0)), glm::angleAxis(glm::radians(90.0f), kUp)));
    EXPECT_NEAR(glm::length(AngleAxis(90, glm::vec3(0, 5, 0))), 1.0f, 1e-6f);
    EXPECT_EQ(AngleAxis(90, glm::vec3(0.0f)), kIdentity);
    glm::quat q = AngleAxis(70, glm::vec3(1, 2, 3));
    EXPECT_TRUE(SameRotation(q * Inverse(q), kIdentity));
}

TEST(MathRotation, FromToRotationIsTheSmallestTurnEvenForOppositeVectors) {
    struct Case {
        glm::vec3 from, to;
    };
    const Case cases[] = {
        {kRight, kUp},
        {kForward * 3.0f, glm::vec3(1, 1, 1)},
        {kRight, kRight * 2.0f},
        {kRight, -kRight},
        {kUp, -kUp * 4.0f},
        {kForward, -kForward},
        {glm::vec3(1, 2, 3), glm::vec3(-1, -2, -3)},
        // Nearly opposite: still the exact turn, not a half turn about a guessed axis
        {kForward, glm::vec3(1e-4f, 0, -1)},
        {kUp, glm::vec3(0, -1, 2e-3f)},
    };
    for (const Case& c : cases) {
        glm::quat q = FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(VecNear(q * glm::normalize(c.from), glm::normalize(c.to), 1e-6f))
            << testing::PrintToString(c.from) << " -> " << testing::PrintToString(c.to);
        EXPECT_NEAR(Testing::RotationDifference(kIdentity, q), Angle(c.from, c.to), 1e-2);
    }
    EXPECT_EQ(FromToRotation(glm::vec3(0.0f), kUp), kIdentity);
}

TEST(MathRotation, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(90, kUp)), 90.0f, 1e-3f);
    // A rotation the long way round is the same rotation as the short way
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(270, kUp)), 90.0f, 1e-3f);
    glm::quat q = AngleAxis(40, glm::vec3(1, 1, 0));
    EXPECT_EQ(Angle(q, -q), 0.0f);
    EXPECT_NEAR(Angle(q, AngleAxis(25, kRight) * q), 25.0f, 1e-3f);
    // Below about 0.16 degrees the dot product test calls them equal
    EXPECT_EQ(Angle(kIdentity, AngleAxis(0.1f, kRight)), 0.0f);
}

TEST(MathRotation, InterpolationTakesTheShortestPath) {
    glm::quat threeQuarters = AngleAxis(270, kUp);
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, threeQuarters, 0.5f), AngleAxis(-45, kUp)));
    EXPECT_TRUE(SameRotation(Lerp(kIdentity, threeQuarters, 0.5f), AngleAxis(-45, kUp)));
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, AngleAxis(90, kUp), 1.5f), AngleAxis(90, kUp)));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(kIdentity, AngleAxis(60, kUp), 1.5f), AngleAxis(90, kUp)));
    // Slerp moves at an even pace; the normalised lerp does not
    glm::quat wide = AngleAxis(160, kRight);
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, wide, 0.25f), AngleAxis(40, kRight)));
    EXPECT_FALSE(SameRotation(Lerp(kIdentity, wide, 0.25f), AngleAxis(40, kRight), 1.0));
    EXPECT_NEAR(glm::length(Lerp(kIdentity, wide, 0.25f)), 1.0f, 1e-6f);
}

TEST(MathRotation, RotateTowardsStepsWithoutPassingTheTarget) {
    glm::quat to = AngleAxis(90, kUp);
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentity, to, 30), AngleAxis(30, kUp)));
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentity, to, 120), to));
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentity, to, 0), kIdentity));
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentity, to, -30), AngleAxis(-30, kUp)));
    EXPECT_EQ(RotateTowards(to, to, 5), to);
}

}  // namespace
}  // namespace Engine::Math
