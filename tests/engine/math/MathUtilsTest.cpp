#include "engine/math/MathUtils.h"

#include <cmath>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/time/Time.h"

namespace Engine::Math {
namespace {

struct ScalarCase {
    const char* expression;
    float actual;
    float expected;
};
#define CASE(expression, expected) \
    ScalarCase { #expression, (expression), (expected) }

void ExpectAll(std::initializer_list<ScalarCase> cases, float tolerance = 1e-5f) {
    for (const ScalarCase& c : cases) EXPECT_NEAR(c.actual, c.expected, tolerance) << c.expression;
}

// Mixed literals must pick the float overload; integers of one type keep their type
static_assert(std::is_same_v<decltype(Clamp(0.5f, 0, 1)), float>);
static_assert(std::is_same_v<decltype(Clamp(5, 0, 10)), int>);

TEST(MathUtils, ClampAndInterpolation) {
    EXPECT_EQ(Clamp(-3, 0, 10), 0);
    EXPECT_EQ(Clamp(13, 0, 10), 10);
    ExpectAll({
        CASE(Clamp(0.5f, 0, 1), 0.5f),
        CASE(Clamp01(1.5f), 1.0f),
        CASE(Clamp01(-0.5f), 0.0f),
        CASE(Lerp(0, 10, 0.25f), 2.5f),
        CASE(Lerp(10, 0, 0.25f), 7.5f),
        CASE(Lerp(0, 10, 1.5f), 10.0f),
        CASE(Lerp(0, 10, -0.5f), 0.0f),
        CASE(LerpUnclamped(0, 10, 1.5f), 15.0f),
        CASE(LerpUnclamped(0, 10, -0.5f), -5.0f),
        CASE(InverseLerp(0, 10, 5), 0.5f),
        CASE(InverseLerp(10, 0, 2.5f), 0.75f),
        CASE(InverseLerp(0, 10, 15), 1.0f),
        CASE(InverseLerp(0, 10, -5), 0.0f),
        CASE(InverseLerp(3, 3, 3), 0.0f),
        CASE(InverseLerp(3, 3, 100), 0.0f),
        CASE(SmoothStep(0, 1, 0.25f), 0.15625f),
        CASE(SmoothStep(2, 4, 0.5f), 3.0f),
        CASE(SmoothStep(0, 1, 2), 1.0f),
        CASE(SmoothStep(0, 1, -1), 0.0f),
        CASE(MoveTowards(0, 10, 3), 3.0f),
        CASE(MoveTowards(10, 0, 3), 7.0f),
        CASE(MoveTowards(0, 10, 30), 10.0f),
        CASE(MoveTowards(0, 10, -3), -3.0f),
        CASE(MoveTowards(5, 5, 1), 5.0f),
    });
}

TEST(MathUtils, WrappingAndSign) {
    ExpectAll({
        CASE(Repeat(-1, 3), 2.0f),
        CASE(Repeat(7, 3), 1.0f),
        CASE(Repeat(3, 3), 0.0f),
        CASE(Repeat(-3, 3), 0.0f),
        CASE(Repeat(2.5f, 1), 0.5f),
        CASE(PingPong(1, 2), 1.0f),
        CASE(PingPong(3, 2), 1.0f),
        CASE(PingPong(4, 2), 0.0f),
        CASE(PingPong(5.5f, 2), 1.5f),
        CASE(PingPong(-1, 2), 1.0f),
        CASE(Sign(0.0f), 1.0f),
        CASE(Sign(-0.0f), 1.0f),
        CASE(Sign(-2.0f), -1.0f),
        CASE(Sign(3.0f), 1.0f),
    });
}

TEST(MathUtils, AnglesTakeTheShortWayRound) {
    ExpectAll({
        CASE(DeltaAngle(350, 10), 20.0f),
        CASE(DeltaAngle(10, 350), -20.0f),
        CASE(DeltaAngle(0, 190), -170.0f),
        CASE(DeltaAngle(720, 45), 45.0f),
        CASE(DeltaAngle(-90, 90), 180.0f),
        // Half turns come out as +180 whichever way round: the range is (-180, 180]
        CASE(DeltaAngle(0, 180), 180.0f),
        CASE(DeltaAngle(180, 0), 180.0f),
        CASE(DeltaAngle(0, -180), 180.0f),
        // The result is not wrapped back into [0, 360)
        CASE(LerpAngle(350, 10, 0.5f), 360.0f),
        CASE(LerpAngle(10, 350, 0.5f), 0.0f),
        CASE(LerpAngle(0, 270, 0.5f), -45.0f),
        CASE(LerpAngle(0, 90, 2), 90.0f),
        CASE(MoveTowardsAngle(350, 10, 5), 355.0f),
        CASE(MoveTowardsAngle(350, 10, 30), 10.0f),
        CASE(MoveTowardsAngle(0, 270, 45), -45.0f),
    });
}

TEST(MathUtils, ApproximatelyIsRelative) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(1000.0f, 1000.0001f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // No absolute slack: tiny numbers are compared to their own scale
    EXPECT_FALSE(Approximately(1e-10f, 0.0f));
}

TEST(MathUtils, RoundingAndPowersOfTwo) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    for (const Case& c : {Case{2.5f, 2, 2, 3}, Case{3.5f, 4, 3, 4}, Case{-2.5f, -2, -3, -2}, Case{2.4f, 2, 2, 3},
                          Case{-0.6f, -1, -1, 0}}) {
        EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
    }
    struct PowerCase {
        int value, next;
        bool isPower;
    };
    for (const PowerCase& c : {PowerCase{-5, 0, false}, PowerCase{0, 0, false}, PowerCase{1, 1, true},
                               PowerCase{3, 4, false}, PowerCase{139, 256, false}, PowerCase{256, 256, true},
                               PowerCase{257, 512, false}, PowerCase{1 << 30, 1 << 30, true}}) {
        EXPECT_EQ(NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
}

TEST(MathUtils, GammaCurveRoundTrips) {
    ExpectAll({
        CASE(GammaToLinearSpace(0.5f), 0.2140411f),
        CASE(GammaToLinearSpace(0.04f), 0.04f / 12.92f),
        CASE(GammaToLinearSpace(1.0f), 1.0f),
        CASE(LinearToGammaSpace(0.2140411f), 0.5f),
        CASE(LinearToGammaSpace(0.002f), 0.02584f),
        CASE(LinearToGammaSpace(-1.0f), 0.0f),
    });
    for (float v = 0.0f; v <= 1.0f; v += 1.0f / 64.0f)
        EXPECT_NEAR(LinearToGammaSpace(GammaToLinearSpace(v)), v, 1e-5f) << v;
}

struct SmoothDampRun {
    float start, target, smoothTime, maxSpeed, deltaTime;
};

TEST(MathUtils, SmoothDampApproachesWithoutOvershoot) {
    const SmoothDampRun runs[] = {
        {0.0f, 10.0f, 0.3f, Infinity, 1.0f / 60.0f},
        {5.0f, -3.0f, 0.1f, Infinity, 1.0f / 30.0f},
        // A step far longer than the smoothing time must still land, not oscillate
        {0.0f, 1.0f, 0.05f, Infinity, 0.5f},
        {0.0f, 100.0f, 1.0f, 20.0f, 0.02f},
    };
    for (const SmoothDampRun& run : runs) {
        float value = run.start, velocity = 0.0f;
        float direction = Sign(run.target - run.start);
        for (int step = 0; step < 2000; ++step) {
            float next = SmoothDamp(value, run.target, velocity, run.smoothTime, run.maxSpeed, run.deltaTime);
            ASSERT_GE((next - value) * direction, 0.0f) << "moved away at step " << step;
            ASSERT_LE((next - run.target) * direction, 0.0f) << "overshot at step " << step;
            // The speed limit holds up to the spring's rounding
            ASSERT_LE(std::abs(next - value), run.maxSpeed * run.deltaTime * 1.001f) << "step " << step;
            value = next;
        }
        EXPECT_NEAR(value, run.target, 1e-4f) << run.start << " -> " << run.target;
    }
}

TEST(MathUtils, SmoothDampFollowsTheCriticallyDampedSpring) {
    // From rest, a critically damped spring with omega = 2 / smoothTime has covered
    // 1 - (1 + 2) e^-2 of the way after smoothTime
    float value = 0.0f, velocity = 0.0f;
    for (int step = 0; step < 1000; ++step) value = SmoothDamp(value, 1.0f, velocity, 1.0f, Infinity, 0.001f);
    EXPECT_NEAR(value, 1.0f - 3.0f * std::exp(-2.0f), 2e-3f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(MathUtils, SmoothDampAtTargetWhilePausedKeepsAFiniteVelocity) {
    float velocity = 0.0f;
    EXPECT_EQ(SmoothDamp(4.0f, 4.0f, velocity, 0.2f, Infinity, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 3.0f;
    EXPECT_EQ(SmoothDamp(1.0f, 4.0f, velocity, 0.2f, Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathUtils, SmoothDampAngleWrapsThroughZero) {
    float angle = 350.0f, velocity = 0.0f;
    for (int step = 0; step < 300; ++step) {
        float next = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Infinity, 1.0f / 60.0f);
        ASSERT_GE(next, angle) << "turned the long way at step " << step;
        ASSERT_LE(next, 370.0f) << "overshot at step " << step;
        angle = next;
    }
    EXPECT_NEAR(DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

class MathUtilsFrameTime : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(MathUtilsFrameTime, SmoothDampWithoutDeltaTimeUsesTheFrameTime) {
    Time::BeginFrame(0.05f);
    float velocities[4] = {};
    EXPECT_EQ(SmoothDamp(0.0f, 10.0f, velocities[0], 0.3f, 20.0f),
              SmoothDamp(0.0f, 10.0f, velocities[1], 0.3f, 20.0f, 0.05f));
    EXPECT_EQ(SmoothDampAngle(350.0f, 10.0f, velocities[2], 0.3f),
              SmoothDampAngle(350.0f, 10.0f, velocities[3], 0.3f, Infinity, 0.05f));
    EXPECT_EQ(velocities[0], velocities[1]);
    EXPECT_EQ(velocities[2], velocities[3]);
}

}  // namespace
}  // namespace Engine::Math
