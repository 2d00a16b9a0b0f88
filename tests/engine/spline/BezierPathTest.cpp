#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/VectorUtils.h"
#include "engine/platform/Log.h"
#include "engine/spline/BezierPath.h"
#include "tests/engine/spline/SplineTestSupport.h"

using Engine::BezierPath;
using Engine::CurveSample;
using SplineTest::Node;

namespace {

TEST(BezierPathTest, SamplesByDistanceWithinAMillimetreOfDenseIntegration) {
    BezierPath path(SplineTest::LevelNodes());
    SplineTest::DenseReference reference(path.Curves());
    ASSERT_GT(path.Length(), 200.0f);
    EXPECT_NEAR(path.Length(), reference.Length(), 1e-3);

    double worst = 0.0;
    const int samples = 4000;
    for (int i = 0; i <= samples; ++i) {
        float distance = path.Length() * float(i) / samples;
        CurveSample sample = path.SampleAtDistance(distance);
        worst = std::max(worst, glm::distance(glm::dvec3(sample.location), reference.LocationAt(distance)));
        // The sample's own bookkeeping agrees with where it says it is
        EXPECT_NEAR(path.CurveStart(sample.curveIndex) + sample.distanceInCurve, distance, 1e-4);
    }
    EXPECT_LT(worst, 1e-3) << "worst error " << worst * 1000 << " mm";
}

TEST(BezierPathTest, LengthsOfKnownShapes) {
    struct Case {
        const char* name;
        std::vector<Engine::SplineNode> nodes;
        float length;
        float tolerance;
    };
    // A circle of radius 10 in four quarter Bezier arcs with the classic handle length
    const float k = 10.0f * 0.5522847f;
    std::vector<Case> cases = {
        {"two nodes: the chord", {Node({0, 0, 0}), Node({3, 4, 12})}, 13.0f, 1e-5f},
        {"nodes in a line", {Node({0, 0, 0}), Node({0, 0, 5}), Node({0, 0, 25}), Node({0, 0, 26})}, 26.0f, 1e-5f},
        {"circle",
         {Node({10, 0, 0}, {0, 0, k}), Node({0, 0, 10}, {-k, 0, 0}), Node({-10, 0, 0}, {0, 0, -k}),
          Node({0, 0, -10}, {k, 0, 0}), Node({10, 0, 0}, {0, 0, k})},
         2.0f * Engine::Math::Pi * 10.0f,
         0.02f},  // the Bezier arc is 0.027 % longer than the true arc
        {"one node", {Node({1, 2, 3})}, 0.0f, 0.0f},
        {"no nodes", {}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        BezierPath path(c.nodes);
        EXPECT_NEAR(path.Length(), c.length, c.tolerance) << c.name;
        float sum = 0.0f;
        for (const auto& curve : path.Curves()) sum += curve.Length();
        EXPECT_EQ(path.Length(), sum) << c.name;
    }
}

TEST(BezierPathTest, EvenlySpacedNodesInALineAreCrossedAtAnEvenPace) {
    BezierPath path({Node({0, 0, 0}), Node({0, 0, 10}), Node({0, 0, 20}), Node({0, 0, 30})});
    for (float distance : {0.0f, 2.5f, 10.0f, 17.0f, 29.0f}) {
        CurveSample sample = path.SampleAtDistance(distance);
        EXPECT_NEAR(sample.location.z, distance, 1e-4f);
        EXPECT_NEAR(sample.timeInCurve, std::fmod(distance, 10.0f) / 10.0f, 1e-5f) << distance;
    }
}

TEST(BezierPathTest, TangentsAreContinuousThroughEveryNode) {
    BezierPath path(SplineTest::LevelNodes());
    const auto& curves = path.Curves();
    for (size_t i = 1; i < curves.size(); ++i) {
        glm::vec3 arriving = curves[i - 1].SampleAtTime(1.0f).tangent;
        glm::vec3 leaving = curves[i].SampleAtTime(0.0f).tangent;
        EXPECT_GT(glm::dot(arriving, leaving), 0.99999f) << "node " << i;
        EXPECT_EQ(curves[i - 1].End(), curves[i].Start()) << "node " << i;
        // And by distance, from just before to just after the node
        float atNode = path.CurveStart(int(i));
        EXPECT_GT(glm::dot(path.SampleAtDistance(atNode - 1e-4f).tangent,
                           path.SampleAtDistance(atNode + 1e-4f).tangent),
                  0.9999f)
            << "node " << i;
    }
}

TEST(BezierPathTest, TangentFollowsTheCurveAndAuthoredHandlesAreKept) {
    BezierPath path(SplineTest::LevelNodes());
    SplineTest::DenseReference reference(path.Curves());
    for (float distance = 0.5f; distance < path.Length() - 0.5f; distance += 7.3f) {
        glm::dvec3 ahead = reference.LocationAt(distance + 0.01) - reference.LocationAt(distance - 0.01);
        EXPECT_GT(glm::dot(glm::dvec3(path.SampleAtDistance(distance).tangent), glm::normalize(ahead)), 0.99999)
            << distance;
    }
    // Node 3 gives its handle: the curve leaves it exactly along it and arrives along its mirror
    auto nodes = SplineTest::LevelNodes();
    EXPECT_EQ(path.Curves()[3].Controls()[1], nodes[3].position + nodes[3].direction);
    EXPECT_EQ(path.Curves()[2].Controls()[2], nodes[3].position - nodes[3].direction);
}

TEST(BezierPathTest, OrientationFacesAlongTheTangentWithTheUpVector) {
    struct Case {
        const char* name;
        glm::vec3 startUp, endUp;
        float roll;
        float fraction;  // of the curve's length
        glm::vec3 expectedUp;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"level", {0, 1, 0}, {0, 1, 0}, 0, 0.3f, {0, 1, 0}},
        {"up leaning forward is straightened", {0, 1, 1}, {0, 1, 1}, 0, 0.5f, {0, 1, 0}},
        {"banked", {1, 1, 0}, {1, 1, 0}, 0, 0.7f, {h, h, 0}},
        {"bank blended halfway by distance", {0, 1, 0}, {1, 0, 0}, 0, 0.5f, {h, h, 0}},
        {"rolled a quarter turn", {0, 1, 0}, {0, 1, 0}, 90, 0.2f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Along +Z with the handles bunched at the start, so distance and time differ
        BezierPath path({Node({0, 0, 0}, {0, 0, 0.5f}, c.startUp, c.roll),
                         Node({0, 0, 20}, {0, 0, 6}, c.endUp, c.roll)});
        CurveSample sample = path.SampleAtDistance(c.fraction * path.Length());
        glm::quat rotation = sample.Rotation();
        EXPECT_LT(glm::distance(rotation * glm::vec3(0, 0, 1), sample.tangent), 1e-5f) << c.name;
        EXPECT_LT(glm::distance(sample.tangent, glm::vec3(0, 0, 1)), 1e-5f) << c.name;
        EXPECT_LT(glm::distance(rotation * glm::vec3(0, 1, 0), c.expectedUp), 1e-5f) << c.name;
    }
}

TEST(BezierPathTest, DistancesOutsideThePathAreHeldAtItsEnds) {
    BezierPath path(SplineTest::LevelNodes());
    const auto nodes = SplineTest::LevelNodes();
    struct Case {
        float distance;
        glm::vec3 location;
    };
    const Case cases[] = {{-5.0f, nodes.front().position},
                          {NAN, nodes.front().position},
                          {path.Length(), nodes.back().position},
                          {path.Length() + 10.0f, nodes.back().position}};
    for (const Case& c : cases)
        EXPECT_LT(glm::distance(path.SampleAtDistance(c.distance).location, c.location), 1e-4f) << c.distance;
    EXPECT_EQ(BezierPath().SampleAtDistance(3.0f).curveIndex, -1);
}

TEST(BezierPathTest, NodesAtTheSamePlaceAreReportedAndStillSampleSafely) {
    Engine::LogCapture log;
    BezierPath path({Node({0, 0, 0}), Node({0, 0, 10}), Node({0, 0, 10}), Node({0, 0, 20})});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "nodes 1 and 2 are at the same place"));
    EXPECT_EQ(path.Curves()[1].Length(), 0.0f);
    CurveSample sample = path.SampleAtDistance(10.0f);
    EXPECT_FALSE(std::isnan(sample.location.z) || std::isnan(sample.tangent.z));
    EXPECT_NEAR(glm::length(sample.tangent), 1.0f, 1e-5f);
    EXPECT_NEAR(path.Length(), 20.0f, 1e-4f);
}

}  // namespace
