#include <gtest/gtest.h>

#include "engine/platform/Rng.h"
#include "engine/spline/BezierPath.h"
#include "tests/engine/spline/SplineTestSupport.h"

using Engine::BezierCurve;
using Engine::BezierPath;
using Engine::CurveSample;
using SplineTest::Node;

namespace {

// One curve that bends back on itself: a point between its two arms has two nearby
// candidates, and the nearer one must win
BezierCurve Hook() { return BezierPath({Node({0, 0, 0}, {0, 0, 12}), Node({6, 0, 0}, {0, 0, -12})}).Curves()[0]; }

TEST(ProjectionTest, PointsOnBesideAndBeyondTheCurve) {
    BezierCurve curve = Hook();
    CurveSample mid = curve.SampleAtDistance(0.5f * curve.Length());
    glm::vec3 sideways = glm::normalize(glm::cross(mid.tangent, glm::vec3(0, 1, 0)));
    CurveSample early = curve.SampleAtDistance(3.0f);
    struct Case {
        const char* name;
        glm::vec3 point;
        float distanceInCurve;
        glm::vec3 location;
    };
    const Case cases[] = {
        {"on the curve", early.location, 3.0f, early.location},
        {"above the curve", mid.location + glm::vec3(0, 2, 0), mid.distanceInCurve, mid.location},
        {"outside the bend", mid.location + sideways * 1.5f, mid.distanceInCurve, mid.location},
        {"beyond the start", glm::vec3(0, 1, -5), 0.0f, curve.Start()},
        {"beyond the end", glm::vec3(6, -1, -4), curve.Length(), curve.End()},
        {"between the arms, nearer the first", glm::vec3(2.5f, 0, 4), -1.0f, glm::vec3(0)},
    };
    for (const Case& c : cases) {
        CurveSample sample = curve.Project(c.point);
        if (c.distanceInCurve >= 0.0f) {
            EXPECT_NEAR(sample.distanceInCurve, c.distanceInCurve, 1e-3f) << c.name;
            EXPECT_LT(glm::distance(sample.location, c.location), 1e-3f) << c.name;
        } else {
            EXPECT_LT(sample.location.x, 3.0f) << c.name;
        }
        // Whatever it picks is a real sample of the curve
        EXPECT_LT(glm::distance(curve.SampleAtDistance(sample.distanceInCurve).location, sample.location), 1e-3f)
            << c.name;
    }
}

TEST(ProjectionTest, NoPointOfTheCurveIsNearerThanTheProjection) {
    BezierPath path(SplineTest::LevelNodes());
    Engine::Rng rng(7);
    for (const BezierCurve& curve : path.Curves()) {
        SplineTest::DenseReference reference({curve}, 20000);
        for (int i = 0; i < 12; ++i) {
            glm::vec3 point = curve.Location(rng.Range(0.0f, 1.0f)) +
                              glm::vec3(rng.Range(-8.0f, 8.0f), rng.Range(-3.0f, 3.0f), rng.Range(-8.0f, 8.0f));
            CurveSample sample = curve.Project(point);
            auto [bestSquared, along] = reference.Nearest(glm::dvec3(point));
            glm::dvec3 offset = glm::dvec3(sample.location) - glm::dvec3(point);
            EXPECT_LE(glm::dot(offset, offset), bestSquared + 1e-4) << "curve " << curve.Index() << " point " << i;
            EXPECT_EQ(sample.curveIndex, curve.Index());
        }
    }
}

}  // namespace
