#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "flow/scenery/PathAnchor.h"
#include "flow/scenery/PathGeometry.h"
#include "flow/scenery/PathScatter.h"
#include "flow/scenery/PathTerrain.h"
#include "tests/flow/scenery/SceneryFixture.h"

namespace SceneryTests {
namespace {

using Game::Scenery::PathAnchor;
using Game::Scenery::PathPolyline;
using Game::Scenery::PathScatter;
using Game::Scenery::PathTerrain;
using Game::Scenery::ScatterPlacement;
using Game::Scenery::ScatterSide;

class PathPlacementTest : public SceneryTest {
protected:
    // Built in one construction scope, so its creation step sees the fields set here
    PathScatter* MakeScatter(ScatterSide side, float spacing, PathTerrain* terrain = nullptr) {
        Engine::World::ConstructionScope scope;
        auto* scatter = Engine::GameObject::Create("Scatter")->AddComponent<PathScatter>();
        scatter->m_path = path;
        scatter->m_terrain = terrain;
        scatter->m_meshes = {Engine::Meshes::Find("Cube"), Engine::Meshes::Find("Sphere")};
        scatter->m_side = side;
        scatter->m_spacing = spacing;
        scatter->m_minOffset = 4.0f;
        scatter->m_maxOffset = 9.0f;
        scatter->m_seed = 5;
        return scatter;
    }
};

// Seen from above: the polyline skips whole runs of its pieces, and must still find what a
// walk along the whole path finds
TEST_F(PathPlacementTest, PolylineFindsTheNearestPointOfThePathFromAnywhere) {
    PathPolyline line(*path, 0.5f);
    std::vector<Engine::CurveSample> walk;
    for (float d = 0.0f; d <= path->Length(); d += 0.05f) walk.push_back(path->GetSampleAtDistance(d));
    for (float x = -40.0f; x <= 40.0f; x += 7.0f)
        for (float z = -30.0f; z <= 95.0f; z += 6.0f) {
            float expected = std::numeric_limits<float>::max();
            for (const Engine::CurveSample& s : walk)
                expected = std::min(expected, glm::length(glm::vec2(s.location.x - x, s.location.z - z)));
            EXPECT_NEAR(line.Nearest({x, z}).distance, expected, 0.05f) << x << ", " << z;
        }
}

TEST_F(PathPlacementTest, ScatterPlacesPropsBesideThePathTheSameWayEveryTime) {
    PathScatter* scatter = MakeScatter(ScatterSide::Both, 5.0f);
    std::vector<ScatterPlacement> placements = scatter->Placements();
    // One on each side every 5 m of a path a little over 60 m long
    int steps = int(std::floor(path->Length() / 5.0f)) + 1;
    EXPECT_EQ(int(placements.size()), 2 * steps);
    PathPolyline line(*path, 0.25f);
    int left = 0;
    for (const ScatterPlacement& p : placements) {
        float distance = line.Nearest({p.position.x, p.position.z}).distance;
        // The offset is taken at the prop's own spot along the path; a bend brings other parts
        // of the path no nearer than the offset allows
        EXPECT_LE(distance, 9.0f + 0.05f);
        EXPECT_GE(distance, 3.0f);
        Engine::CurveSample s = path->GetSampleAtDistance(line.Nearest({p.position.x, p.position.z}).pathDistance);
        left += glm::dot(glm::cross(glm::vec3(0, 1, 0), s.tangent), p.position - s.location) < 0.0f;
    }
    EXPECT_EQ(left, steps);
    // The same seed gives the same layout
    std::vector<ScatterPlacement> again = scatter->Placements();
    ASSERT_EQ(again.size(), placements.size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].position, placements[i].position);
    // The creation step made one drawn child per placement
    EXPECT_EQ(scatter->GetTransform()->ChildCount(), int(placements.size()));
    Engine::GameObject* first = scatter->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_NE(first->GetComponent<Engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(first->GetTransform()->Position(), placements[0].position);
}

TEST_F(PathPlacementTest, ScatterKeepsItsClearanceAndStandsOnTheGround) {
    PathTerrain* terrain = nullptr;
    {
        Engine::World::ConstructionScope scope;
        terrain = Engine::GameObject::Create("Terrain")->AddComponent<PathTerrain>();
        terrain->m_path = path;
        terrain->m_shape.extent = 20.0f;
    }
    PathScatter* scatter = MakeScatter(ScatterSide::Random, 2.0f, terrain);
    scatter->m_clearance = 6.0f;
    scatter->m_heightOffset = -0.1f;
    std::vector<ScatterPlacement> placements = scatter->Placements();
    ASSERT_FALSE(placements.empty());
    PathPolyline line(*path, 0.25f);
    for (const ScatterPlacement& p : placements) {
        EXPECT_GE(line.Nearest({p.position.x, p.position.z}).distance, 6.0f - 0.05f);
        EXPECT_NEAR(p.position.y, terrain->HeightAt({p.position.x, p.position.z}) - 0.1f, 1e-4f);
    }
    // Following the path instead puts them at its height
    scatter->m_followPath = true;
    scatter->m_clearance = 0.0f;
    for (const ScatterPlacement& p : scatter->Placements()) {
        float along = line.Nearest({p.position.x, p.position.z}).pathDistance;
        EXPECT_NEAR(p.position.y, path->GetSampleAtDistance(along).location.y - 0.1f, 0.25f);
    }
}

TEST_F(PathPlacementTest, AnchorStandsAtItsDistanceFacingAlongThePath) {
    struct Case {
        float distance;
        glm::vec3 offset;
        float expectedAlong;
    };
    const Case cases[] = {{20.0f, {0, 0, 0}, 20.0f},
                          {-10.0f, {2.0f, 1.0f, 0}, path->Length() - 10.0f},
                          {500.0f, {}, path->Length()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        PathAnchor* anchor = nullptr;
        {
            Engine::World::ConstructionScope scope;
            anchor = Engine::GameObject::Create("Gate")->AddComponent<PathAnchor>();
            anchor->m_path = path;
            anchor->m_distance = c.distance;
            anchor->m_offset = c.offset;
        }
        Engine::CurveSample s = path->GetSampleAtDistance(c.expectedAlong);
        glm::vec3 forward = glm::normalize(glm::vec3(s.tangent.x, 0.0f, s.tangent.z));
        glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
        glm::vec3 expected = s.location + right * c.offset.x + glm::vec3(0, c.offset.y, 0);
        EXPECT_LT(glm::length(anchor->GetTransform()->Position() - expected), 1e-3f);
        EXPECT_LT(glm::length(anchor->GetTransform()->Forward() - forward), 1e-3f);
        EXPECT_NEAR(anchor->GetTransform()->Up().y, 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace SceneryTests
