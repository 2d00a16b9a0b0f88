#include <gtest/gtest.h>

#include "common/spline/Bezier.h"

namespace {

using namespace Orvek::Common;

TEST(BezierTest, EvaluatesByRepeatedInterpolationWithTClamped) {
    const glm::vec2 a(0, 0), b(0, 2), c(2, 2), d(2, 0);
    struct Case {
        float t;
        glm::vec2 quadratic;  // of a, b, c
        glm::vec2 cubic;      // of a, b, c, d
    };
    const Case cases[] = {
        {0.0f, a, a},
        {0.5f, {0.5f, 1.5f}, {1.0f, 1.5f}},
        {0.25f, {0.125f, 0.875f}, {0.3125f, 1.125f}},
        {1.0f, c, d},
        {-1.0f, a, a},
        {3.0f, c, d},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Bezier::EvaluateQuadratic(a, b, c, k.t), k.quadratic) << k.t;
        EXPECT_EQ(Bezier::EvaluateCubic(a, b, c, d, k.t), k.cubic) << k.t;
    }
}

}  // namespace
