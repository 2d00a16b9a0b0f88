#include "engine/math/AnimationCurve.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Assert.h"

namespace Engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples, float tolerance = 1e-5f) {
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, tolerance) << "at " << s.time;
}

TEST(MathAnimationCurve, EmptyAndSingleKeyCurves) {
    ExpectSamples(AnimationCurve(), {{-1, 0}, {0, 0}, {5, 0}});
    ExpectSamples(AnimationCurve({{2, 7, 3, -3}}), {{-10, 7}, {2, 7}, {10, 7}});
    // Equal times collapse to a single key
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Length(), 1);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 5).Length(), 1);
}

TEST(MathAnimationCurve, LinearPassesThroughItsKeysAndClampsOutside) {
    AnimationCurve line = AnimationCurve::Linear(1, 0, 3, 10);
    ExpectSamples(line, {{1, 0}, {1.5f, 2.5f}, {2, 5}, {2.9f, 9.5f}, {3, 10}, {-4, 0}, {8, 10}});
    ExpectSamples(AnimationCurve::Constant(0, 1, 3), {{-1, 3}, {0.3f, 3}, {2, 3}});
}

TEST(MathAnimationCurve, EaseInOutIsASmoothStep) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 4);
    ExpectSamples(ease, {{0, 0}, {0.5f, 4 * 0.15625f}, {1, 2}, {1.5f, 4 * 0.84375f}, {2, 4}});
}

TEST(MathAnimationCurve, TangentsAreSlopesPerSecond) {
    // A hump 2 seconds long leaving at slope 2 and arriving at slope -2: with the tangents
    // scaled by the segment length the top is exactly 1
    AnimationCurve hump({{0, 0, 0, 2}, {2, 0, -2, 0}});
    ExpectSamples(hump, {{0, 0}, {1, 1}, {0.5f, 0.75f}, {2, 0}});
    const float h = 1e-3f;
    EXPECT_NEAR((hump.Evaluate(h) - hump.Evaluate(0)) / h, 2.0f, 1e-2f);
    EXPECT_NEAR((hump.Evaluate(2) - hump.Evaluate(2 - h)) / h, -2.0f, 1e-2f);
}

TEST(MathAnimationCurve, InfiniteTangentsMakeSteps) {
    AnimationCurve outStep({{0, 1, 0, kInfinity}, {1, 5, 0, 0}, {2, 9, 0, 0}});
    ExpectSamples(outStep, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}, {1.5f, 7}});
    AnimationCurve inStep({{0, 1, 0, 0}, {1, 5, -kInfinity, 0}});
    ExpectSamples(inStep, {{0.5f, 1}, {1, 5}});
}

TEST(MathAnimationCurve, WrapModesRepeatTheKeyRange) {
    struct Case {
        WrapMode pre, post;
        std::vector<Sample> samples;
    };
    // A ramp from 0 at t = 1 to 10 at t = 3
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Loop, {{4, 5}, {6.5f, 7.5f}, {0, 0}}},
        {WrapMode::Clamp, WrapMode::PingPong, {{4, 5}, {4.5f, 2.5f}, {5.5f, 2.5f}, {0, 0}}},
        {WrapMode::Loop, WrapMode::Clamp, {{0.5f, 7.5f}, {-1.5f, 7.5f}, {9, 10}}},
        {WrapMode::PingPong, WrapMode::Clamp, {{0.5f, 2.5f}, {-1.5f, 7.5f}, {9, 10}}},
    };
    for (const Case& c : cases) {
        AnimationCurve ramp = AnimationCurve::Linear(1, 0, 3, 10);
        ramp.preWrapMode = c.pre;
        ramp.postWrapMode = c.post;
        ExpectSamples(ramp, c.samples);
    }
}

TEST(MathAnimationCurve, EditingKeepsKeysInTimeOrder) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_EQ(curve.AddKey({1, 3, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey({-1, 8, 0, 0}), 0);
    EXPECT_EQ(curve.AddKey({1, 99, 0, 0}), -1);
    EXPECT_EQ(curve.Length(), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 3.0f);

    // Moving a key past its neighbours re-sorts it
    EXPECT_EQ(curve.MoveKey(0, {5, 8, 0, 0}), 3);
    EXPECT_FLOAT_EQ(curve.keys.back().time, 5.0f);
    // A time another key holds is refused; the rest of the change is kept
    EXPECT_EQ(curve.MoveKey(1, {2, 4, 0, 0}), 1);
    EXPECT_FLOAT_EQ(curve.keys[1].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.keys[1].value, 4.0f);

    curve.RemoveKey(0);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.keys.front().time, 1.0f);
}

TEST(MathAnimationCurve, AddKeyByValueKeepsTheCurveSmooth) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    ASSERT_EQ(line.AddKey(1, 5), 1);
    // On a straight line the averaged tangents keep it straight
    EXPECT_FLOAT_EQ(line.keys[1].inTangent, 5.0f);
    EXPECT_FLOAT_EQ(line.keys[1].outTangent, 5.0f);
    ExpectSamples(line, {{0.5f, 2.5f}, {1.5f, 7.5f}});

    ASSERT_EQ(line.AddKey(3, 10), 3);
    EXPECT_FLOAT_EQ(line.keys[3].inTangent, 0.0f);
    AnimationCurve peak({{0, 0}, {2, 0}});
    peak.AddKey(1, 4);
    EXPECT_FLOAT_EQ(peak.keys[1].outTangent, 0.0f);
}

TEST(MathAnimationCurve, KeysFromDataAreSorted) {
    AnimationCurve curve({{2, 20}, {0, 0}, {1, 10}});
    EXPECT_EQ(curve.keys[0].time, 0.0f);
    EXPECT_EQ(curve.keys[2].time, 2.0f);

    AnimationCurve loaded;
    loaded.keys = {{3, 1}, {1, 0}};
    loaded.SortKeys();
    EXPECT_EQ(loaded.keys.front().time, 1.0f);
}

TEST(MathAnimationCurve, BadIndicesAssertAndChangeNothing) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve before = curve;
    AssertRecorder asserts;
    curve.RemoveKey(2);
    curve.RemoveKey(-1);
    EXPECT_EQ(curve.MoveKey(5, {0.5f, 3}), -1);
    EXPECT_EQ(asserts.Count(), 3);
    EXPECT_EQ(curve, before);
}

}  // namespace
}  // namespace Engine
