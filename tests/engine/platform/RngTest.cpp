#include "engine/platform/Rng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace Engine {
namespace {

TEST(Rng, FollowsThePublishedXoshiro128StarStarSequence) {
    Rng rng;
    rng.SetState({{1, 2, 3, 4}});
    std::vector<uint32_t> drawn;
    for (int i = 0; i < 6; ++i) drawn.push_back(rng.NextUInt());
    EXPECT_EQ(drawn, (std::vector<uint32_t>{11520, 0, 5927040, 70819200, 2031721883, 1637235492}));
}

// Seeded games, replays and level layouts depend on these exact numbers on every platform
struct SeedCase {
    uint32_t seed;
    float values[3];
    int percent[5];     // Range(0, 100)
    int smallRange[5];  // Range(-7, 3)
};

class RngSeed : public testing::TestWithParam<SeedCase> {};

TEST_P(RngSeed, GivesTheSameNumbersEverywhere) {
    const SeedCase& c = GetParam();
    Rng values(c.seed), percent(c.seed), smallRange(c.seed);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values.Value(), c.values[i]) << "value " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(percent.Range(0, 100), c.percent[i]) << "percent " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(smallRange.Range(-7, 3), c.smallRange[i]) << "small " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RngSeed,
    testing::Values(
        SeedCase{0, {0.870254815f, 0.601693988f, 0.669797182f}, {87, 60, 66, 76, 36}, {1, -1, -1, 0, -4}},
        SeedCase{1, {0.394672483f, 0.331344813f, 0.147750095f}, {39, 33, 14, 24, 16}, {-4, -4, -6, -5, -6}},
        SeedCase{12345, {0.538890779f, 0.581685722f, 0.478554934f}, {53, 58, 47, 94, 29}, {-2, -2, -3, 2, -5}},
        SeedCase{0xFFFFFFFFu, {0.0771139935f, 0.536335945f, 0.636113346f}, {7, 53, 63, 40, 0}, {-7, -2, -1, -3, -7}}));

TEST(Rng, ResumesFromASavedState) {
    Rng rng(99);
    rng.Value();
    Rng::State saved = rng.GetState();
    std::vector<float> first{rng.Value(), rng.Value(), rng.Value()};
    rng.SetState(saved);
    std::vector<float> again{rng.Value(), rng.Value(), rng.Value()};
    EXPECT_EQ(first, again);
}

TEST(Random, GlobalStreamMatchesAnRngWithTheSameSeed) {
    Random::InitState(2024);
    Rng rng(2024);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Random::Value(), rng.Value());
        ASSERT_EQ(Random::Range(-50, 50), rng.Range(-50, 50));
        ASSERT_EQ(Random::Range(-1.5f, 2.5f), rng.Range(-1.5f, 2.5f));
        ASSERT_EQ(Random::InsideUnitSphere(), rng.InsideUnitSphere());
        ASSERT_EQ(Random::OnUnitSphere(), rng.OnUnitSphere());
        ASSERT_EQ(Random::InsideUnitCircle(), rng.InsideUnitCircle());
        ASSERT_EQ(Random::RotationUniform(), rng.RotationUniform());
    }
    EXPECT_EQ(Random::GetState(), rng.GetState());
}

struct IntRangeCase {
    int min;
    int maxExclusive;
};

class RngIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RngIntRange, StaysInsideAndReachesEveryValue) {
    const auto [min, max] = GetParam();
    Rng rng(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = rng.Range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LT(value, max);
        seen.insert(value);
    }
    if (int64_t(max) - min <= 16) {
        EXPECT_EQ(seen.size(), size_t(int64_t(max) - min));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RngIntRange,
                         testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 2}, IntRangeCase{-3, 3},
                                         IntRangeCase{10, 17}, IntRangeCase{INT_MAX - 4, INT_MAX},
                                         IntRangeCase{INT_MIN, INT_MIN + 3}, IntRangeCase{INT_MIN, INT_MAX},
                                         IntRangeCase{-1000000, 1000000}));

TEST(Rng, EmptyIntRangeGivesMin) {
    Rng rng(1);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 3), 5);
    EXPECT_EQ(rng.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Rng, FloatRangesIncludeBothEndsInEitherOrder) {
    struct Case {
        float a, b;
    };
    for (Case c : {Case{0.0f, 1.0f}, Case{-5.0f, 5.0f}, Case{2.0f, -2.0f}, Case{3.0f, 3.0f}, Case{0.1f, 0.3f},
                   Case{-1e30f, 1e30f}}) {
        Rng rng(3);
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            float value = rng.Range(c.a, c.b);
            ASSERT_GE(value, lo) << c.a << ".." << c.b;
            ASSERT_LE(value, hi) << c.a << ".." << c.b;
        }
    }
    Rng rng(3);
    for (int i = 0; i < 2000; ++i) {
        float value = rng.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Rng, ShapesStayOnOrInsideTheirBoundsAndCoverEveryDirection) {
    Rng rng(11);
    constexpr int kDraws = 20000;
    glm::vec3 insideSum(0.0f), onSum(0.0f);
    glm::vec2 circleSum(0.0f);
    glm::vec4 rotationSum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        glm::vec3 inside = rng.InsideUnitSphere();
        glm::vec3 on = rng.OnUnitSphere();
        glm::vec2 circle = rng.InsideUnitCircle();
        glm::quat rotation = rng.RotationUniform();
        ASSERT_LE(glm::length(inside), 1.0f);
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(circle), 1.0f);
        ASSERT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
        insideSum += inside;
        onSum += on;
        circleSum += circle;
        rotationSum += glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w);
    }
    // A sampler stuck in one half or octant would leave its mean far from the centre
    EXPECT_LT(glm::length(insideSum / float(kDraws)), 0.02f);
    EXPECT_LT(glm::length(onSum / float(kDraws)), 0.03f);
    EXPECT_LT(glm::length(circleSum / float(kDraws)), 0.02f);
    EXPECT_LT(glm::length(rotationSum / float(kDraws)), 0.03f);
}

}  // namespace
}  // namespace Engine
