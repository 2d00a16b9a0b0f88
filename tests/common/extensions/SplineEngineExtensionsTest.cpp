#include <gtest/gtest.h>

#include "common/extensions/SplineEngineExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Rng.h"
#include "engine/spline/Spline.h"
#include "tests/engine/spline/SplineTestSupport.h"

namespace {

using Helpers::SplineEngineExtensions::GetProjectionSample;
using SplineTest::Node;

class ProjectionSampleTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    Engine::Spline* MakeSpline(std::vector<Engine::SplineNode> nodes, glm::vec3 at = glm::vec3(0.0f)) {
        Engine::GameObject* go = Engine::GameObject::Create("Path");
        go->GetTransform()->SetPosition(at);
        auto* spline = go->AddComponent<Engine::Spline>();
        spline->SetNodes(std::move(nodes));
        return spline;
    }
};

TEST_F(ProjectionSampleTest, FindsTheNearestCurveAndCountsTheCurvesBeforeIt) {
    // Straight along +Z in three curves of 10, 20 and 10 m, placed 100 m along x
    Engine::Spline* spline =
        MakeSpline({Node({0, 0, 0}), Node({0, 0, 10}), Node({0, 0, 30}), Node({0, 0, 40})}, glm::vec3(100, 0, 0));
    struct Case {
        const char* name;
        glm::vec3 point;
        int curveIndex;
        float distanceInCurve;
        float distanceInSpline;
    };
    const Case cases[] = {
        {"on the first curve", {100, 0, 4}, 0, 4, 4},
        {"beside the middle curve", {103, 2, 22}, 1, 12, 22},
        {"level with a node: the earlier curve", {101, 0, 10}, 0, 10, 10},
        {"level with the next node", {99, 5, 30}, 1, 20, 30},
        {"before the start", {100, 0, -6}, 0, 0, 0},
        {"past the end", {100, 1, 55}, 2, 10, 40},
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        Engine::CurveSample sample = GetProjectionSample(*spline, c.point, distance);
        EXPECT_EQ(sample.curveIndex, c.curveIndex) << c.name;
        EXPECT_NEAR(sample.distanceInCurve, c.distanceInCurve, 1e-3f) << c.name;
        EXPECT_NEAR(distance, c.distanceInSpline, 1e-3f) << c.name;
        EXPECT_LT(glm::distance(sample.location, glm::vec3(100, 0, c.distanceInSpline)), 1e-3f) << c.name;
    }
}

TEST_F(ProjectionSampleTest, NoPointOfTheLevelPathIsNearer) {
    Engine::Spline* spline = MakeSpline(SplineTest::LevelNodes());
    SplineTest::DenseReference reference(spline->Curves(), 20000);
    Engine::Rng rng(3);
    for (int i = 0; i < 40; ++i) {
        glm::vec3 point = spline->GetSampleAtDistance(rng.Range(0.0f, spline->Length())).location +
                          glm::vec3(rng.Range(-10.0f, 10.0f), rng.Range(-2.0f, 4.0f), rng.Range(-10.0f, 10.0f));
        float distance = 0.0f;
        Engine::CurveSample sample = GetProjectionSample(*spline, point, distance);
        auto [bestSquared, along] = reference.Nearest(glm::dvec3(point));
        glm::dvec3 offset = glm::dvec3(sample.location) - glm::dvec3(point);
        EXPECT_LE(glm::dot(offset, offset), bestSquared + 1e-4) << "point " << i;
        // The distance along the path leads back to the same place
        EXPECT_LT(glm::distance(spline->GetSampleAtDistance(distance).location, sample.location), 1e-3f)
            << "point " << i;
    }
}

TEST_F(ProjectionSampleTest, APathWithoutCurvesGivesTheEmptySample) {
    for (auto nodes : {std::vector<Engine::SplineNode>{}, std::vector<Engine::SplineNode>{Node({1, 2, 3})}}) {
        float distance = 5.0f;
        Engine::CurveSample sample = GetProjectionSample(*MakeSpline(nodes), {1, 1, 1}, distance);
        EXPECT_EQ(distance, 0.0f);
        EXPECT_EQ(sample.location, glm::vec3(0.0f));
        EXPECT_EQ(sample.tangent, glm::vec3(0.0f));
        EXPECT_EQ(sample.curveIndex, -1);
    }
}

}  // namespace
