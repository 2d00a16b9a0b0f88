#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "flow/scenery/PathTerrain.h"
#include "tests/flow/scenery/SceneryFixture.h"

namespace SceneryTests {
namespace {

using Game::Scenery::PathProximity;
using Game::Scenery::TerrainField;
using Game::Scenery::TerrainShape;

// Plain ground: no hills or lumps, so every height is the path's or the base's
TerrainShape Plain() {
    TerrainShape shape;
    shape.hillHeight = 0.0f;
    shape.bumpHeight = 0.0f;
    shape.baseHeight = -2.0f;
    shape.shoulderWidth = 3.0f;
    shape.blendWidth = 6.0f;
    shape.roadClearance = 0.2f;
    shape.extent = 20.0f;
    shape.cellSize = 2.0f;
    return shape;
}

using PathTerrainTest = SceneryTest;

TEST_F(PathTerrainTest, GroundFollowsThePathBesideItAndTheBaseFarAway) {
    TerrainShape shape = Plain();
    TerrainField field(*path, shape);
    for (float d : {0.0f, 15.0f, 31.0f, 50.0f}) {
        Engine::CurveSample s = path->GetSampleAtDistance(d);
        glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), glm::vec3(s.tangent.x, 0, s.tangent.z)));
        glm::vec3 beside = s.location + right * 1.5f;
        EXPECT_NEAR(field.HeightAt({s.location.x, s.location.z}), s.location.y - 0.2f, 0.05f) << d;
        EXPECT_NEAR(field.HeightAt({beside.x, beside.z}), s.location.y - 0.2f, 0.1f) << d;
        glm::vec3 far = s.location + right * 12.0f;
        EXPECT_NEAR(field.HeightAt({far.x, far.z}), shape.baseHeight, 0.01f) << d;
    }
}

TEST_F(PathTerrainTest, ValleyLowersTheGroundOnlyAlongItsStretch) {
    TerrainShape shape = Plain();
    shape.valleys.push_back({20.0f, 40.0f, 6.0f, 4.0f, 8.0f});
    TerrainField field(*path, shape);
    auto groundBelowPath = [&](float d) {
        Engine::CurveSample s = path->GetSampleAtDistance(d);
        return s.location.y - field.HeightAt({s.location.x, s.location.z});
    };
    EXPECT_NEAR(groundBelowPath(10.0f), 0.2f, 0.05f);
    EXPECT_NEAR(groundBelowPath(30.0f), 6.2f, 0.05f);
    EXPECT_NEAR(groundBelowPath(50.0f), 0.2f, 0.05f);
    // The floor reaches its width to the side and climbs back beyond
    Engine::CurveSample s = path->GetSampleAtDistance(30.0f);
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), glm::vec3(s.tangent.x, 0, s.tangent.z)));
    glm::vec3 floor = s.location + right * 7.0f, rim = s.location + right * 19.5f;
    EXPECT_LT(field.HeightAt({floor.x, floor.z}), shape.baseHeight - 5.0f);
    EXPECT_NEAR(field.HeightAt({rim.x, rim.z}), shape.baseHeight, 0.05f);
}

TEST_F(PathTerrainTest, MeshStaysWithinItsExtentAndFacesUp) {
    TerrainShape shape = Plain();
    shape.hillHeight = 5.0f;
    shape.bumpHeight = 0.3f;
    TerrainField field(*path, shape);
    auto mesh = field.BuildMesh();
    ASSERT_GT(mesh->TriangleCount(), 100);
    const auto& v = mesh->Vertices();
    float cellDiagonal = shape.cellSize * std::sqrt(2.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        PathProximity near = field.Proximity({v[i].x, v[i].z});
        ASSERT_LE(near.distance, shape.extent + cellDiagonal);
        // The mesh is the height field it answers for, corner by corner
        ASSERT_NEAR(v[i].y, field.HeightAt({v[i].x, v[i].z}), 1e-3f);
        EXPECT_GT(mesh->Normals()[i].y, 0.0f);
    }
    // Flat far ground goes on beyond the shaped ground when asked for
    shape.farExtent = 60.0f;
    TerrainField wide(*path, shape);
    auto wideMesh = wide.BuildMesh();
    float farthest = 0.0f;
    for (const glm::vec3& p : wideMesh->Vertices()) farthest = std::max(farthest, wide.Proximity({p.x, p.z}).distance);
    EXPECT_GT(farthest, shape.extent + 40.0f);
}

// Coordinates no level should have (assetcheck reports them) still build ground without
// overflowing any integer, and the noise stays in its range wherever it is asked
TEST_F(PathTerrainTest, GroundFarOutOrOfAbsurdSizeIsBuiltWithoutOverflow) {
    for (glm::vec2 p : {glm::vec2(3e9f, -3e9f), glm::vec2(2147483520.0f), glm::vec2(-2147483648.0f), glm::vec2(1e30f),
                        glm::vec2(3.4e38f, -3.4e38f)}) {
        float n = Game::Scenery::ValueNoise(p, 1);
        EXPECT_TRUE(n >= -1.0f && n <= 1.0f) << p.x;
        // Octaves scale the point up: past that only the lattice must hold, not the sum
        if (std::fabs(p.x) < 1e37f) {
            EXPECT_TRUE(std::isfinite(Game::Scenery::FractalNoise(p, 1))) << p.x;
        }
    }
    (void)Game::Scenery::ValueNoise(glm::vec2(NAN, INFINITY), 1);

    TerrainShape shape = Plain();
    shape.hillHeight = 5.0f;
    shape.farExtent = 40.0f;
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        bool ground;
    } cases[] = {
        {"far out", {{1e8f, 0, 1e8f}, {1e8f, 0, 1e8f + 400}, {1e8f + 400, 0, 1e8f + 800}}, true},
        {"a kilometre up to 1e30", {{0, 0, 0}, {0, 0, 1000}, {1e30f, 0, 1e30f}}, true},
        {"spanning every float", {{-3e38f, 0, 0}, {0, 0, 10}, {3e38f, 0, 20}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Spline* far = MakePath(c.points, c.name);
        TerrainField field(*far, shape);
        for (const glm::vec3& p : c.points) (void)field.HeightAt({p.x, p.z});
        Engine::LogCapture log;
        auto mesh = field.BuildMesh();
        EXPECT_EQ(mesh->TriangleCount() > 0, c.ground);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "the terrain is left out"), !c.ground);
    }
}

}  // namespace
}  // namespace SceneryTests
