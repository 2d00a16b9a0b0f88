#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "flow/scenery/PathRoad.h"
#include "tests/flow/scenery/SceneryFixture.h"

namespace SceneryTests {
namespace {

using Game::Scenery::BuildRoadMesh;
using Game::Scenery::RoadShape;

struct Triangle {
    glm::vec3 a, b, c;
    glm::vec3 Normal() const { return glm::normalize(glm::cross(b - a, c - a)); }
    float Area() const { return 0.5f * glm::length(glm::cross(b - a, c - a)); }
    glm::vec3 Centre() const { return (a + b + c) / 3.0f; }
};

std::vector<Triangle> TrianglesOf(const Engine::Mesh& mesh, const glm::mat4& toWorld = glm::mat4(1.0f)) {
    std::vector<Triangle> out;
    const auto& v = mesh.Vertices();
    auto world = [&](uint32_t i) { return glm::vec3(toWorld * glm::vec4(v[i], 1.0f)); };
    // The component's road comes in pieces, one sub-mesh each
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) out.push_back({world(t[i]), world(t[i + 1]), world(t[i + 2])});
    }
    return out;
}

// The area of the faces that look up, which for a strip without kerbs is its width times
// the length it covers
float TopArea(const std::vector<Triangle>& triangles) {
    float area = 0.0f;
    for (const Triangle& t : triangles)
        if (t.Normal().y > 0.5f) area += t.Area();
    return area;
}

using PathRoadTest = SceneryTest;

TEST_F(PathRoadTest, RoadLiesAlongThePathWithinItsWidthAndCoversItsWholeLength) {
    RoadShape shape;
    shape.width = 4.0f;
    shape.thickness = 0.3f;
    auto mesh = BuildRoadMesh(*path, shape);
    std::vector<Triangle> triangles = TrianglesOf(*mesh);
    ASSERT_FALSE(triangles.empty());
    float reach = std::sqrt(2.0f * 2.0f + 0.3f * 0.3f) + 0.02f;
    for (const glm::vec3& v : mesh->Vertices()) {
        Nearest near = NearestOnPath(v);
        ASSERT_LE(near.distance, reach) << v.x << ", " << v.y << ", " << v.z;
        // The top of the strip is at the path's height, the bottom `thickness` below
        float above = glm::dot(v - near.sample.location, glm::vec3(0, 1, 0));
        EXPECT_TRUE(std::abs(above) < 0.05f || std::abs(above + 0.3f) < 0.05f) << above;
    }
    // Sections are cut by arc length, so the top adds up to the width times the path's length
    EXPECT_NEAR(TopArea(triangles) / shape.width, path->Length(), path->Length() * 0.01f);
    // The strip starts and ends with the path
    float first = path->Length(), last = 0.0f;
    for (const glm::vec3& v : mesh->Vertices()) {
        float along = NearestOnPath(v).along;
        first = std::min(first, along);
        last = std::max(last, along);
    }
    EXPECT_LT(first, 0.1f);
    EXPECT_GT(last, path->Length() - 0.1f);
}

TEST_F(PathRoadTest, EveryFaceOfAPlainStripLooksOutOfIt) {
    Engine::Spline* straight = MakePath({{0, 0, 0}, {0, 0, 20}}, "Straight");
    RoadShape shape;
    shape.width = 3.0f;
    shape.thickness = 0.5f;
    auto mesh = BuildRoadMesh(*straight, shape);
    // The strip's core runs along z at half its thickness; a cap's faces look along z
    for (const Triangle& t : TrianglesOf(*mesh)) {
        glm::vec3 c = t.Centre();
        glm::vec3 fromCore(c.x, c.y + 0.25f, 0.0f);
        if (c.z < 1e-3f) fromCore = {0, 0, -1};
        else if (c.z > 20.0f - 1e-3f) fromCore = {0, 0, 1};
        EXPECT_GT(glm::dot(t.Normal(), fromCore), 0.0f) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST_F(PathRoadTest, RangesOffsetsAndDashesCoverWhatTheyAskFor) {
    struct Case {
        const char* what;
        float start, end, lateral, dash, gap, expectedLength;
    };
    float length = path->Length();
    const Case cases[] = {
        {"a stretch in the middle", 10.0f, 40.0f, 0.0f, 0.0f, 0.0f, 30.0f},
        {"an end counted back from the path's end", 5.0f, -5.0f, 0.0f, 0.0f, 0.0f, length - 10.0f},
        {"a rail beside the road", 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, length},
        {"dashes of 2 m every 5 m", 0.0f, 20.0f, 0.0f, 2.0f, 3.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadShape shape;
        shape.width = 0.2f;
        shape.thickness = 0.05f;
        shape.start = c.start;
        shape.end = c.end;
        shape.lateralOffset = c.lateral;
        shape.dashLength = c.dash;
        shape.gapLength = c.gap;
        auto mesh = BuildRoadMesh(*path, shape);
        std::vector<Triangle> triangles = TrianglesOf(*mesh);
        // A rail 3 m off a bending path runs a little longer or shorter than the path itself
        float tolerance = c.lateral != 0.0f ? 0.05f * c.expectedLength : 0.02f * c.expectedLength;
        EXPECT_NEAR(TopArea(triangles) / shape.width, c.expectedLength, tolerance);
        for (const glm::vec3& v : mesh->Vertices()) {
            Nearest near = NearestOnPath(v);
            EXPECT_NEAR(near.distance, std::abs(c.lateral), 0.2f);
            float startAt = c.start, endAt = c.end > 0.0f ? c.end : length + c.end;
            EXPECT_GE(near.along, startAt - 0.3f - std::abs(c.lateral));
            EXPECT_LE(near.along, endAt + 0.3f + std::abs(c.lateral));
        }
    }
}

TEST_F(PathRoadTest, BandsAndKerbsColourTheSurfaceAndAnEmptyPathGivesAnEmptyMesh) {
    RoadShape shape;
    shape.kerbWidth = 0.3f;
    shape.surfaceColor = Engine::Color(1, 0, 0, 1);
    shape.bandColor = Engine::Color(0, 1, 0, 1);
    shape.bandLength = 2.0f;
    shape.kerbColor = Engine::Color(0, 0, 1, 1);
    auto mesh = BuildRoadMesh(*path, shape);
    // The surface alternates red and green bands, 2 m each; the kerbs stand above it in blue
    const auto& v = mesh->Vertices();
    const auto& colors = mesh->Colors();
    int red = 0, green = 0, kerbs = 0;
    for (size_t i = 0; i < v.size(); i += 3) {
        Engine::Color32 c = colors[i];
        if (c.r == 255 && c.g == 0) {
            Nearest near = NearestOnPath((v[i] + v[i + 1] + v[i + 2]) / 3.0f);
            EXPECT_EQ(int(std::floor(near.along / 2.0f)) % 2, 0);
            ++red;
        }
        green += c.g == 255 && c.r == 0;
        kerbs += c.b == 255 && c.r == 0;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
    EXPECT_GT(kerbs, 0);

    Engine::Spline* empty = MakePath({{0, 0, 0}}, "Empty");
    EXPECT_EQ(BuildRoadMesh(*empty, shape)->VertexCount(), 0);
}

// The component lays its mesh in its object's space and draws it with its material
TEST_F(PathRoadTest, ComponentLaysTheRoadInItsObjectsSpace) {
    Game::Scenery::PathRoad* road = nullptr;
    {
        Engine::World::ConstructionScope scope;
        Engine::GameObject* go = Engine::GameObject::Create("Road");
        go->GetTransform()->SetPosition({5.0f, -1.0f, 2.0f});
        road = go->AddComponent<Game::Scenery::PathRoad>();
        road->m_path = path;
        road->m_shape.width = 3.0f;
    }
    auto* filter = road->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(road->GetComponent<Engine::MeshRenderer>(), nullptr);
    EXPECT_NE(road->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), nullptr);
    const glm::mat4& toWorld = road->GetTransform()->LocalToWorldMatrix();
    std::vector<Triangle> triangles = TrianglesOf(*filter->GetMesh(), toWorld);
    EXPECT_NEAR(TopArea(triangles) / 3.0f, path->Length(), path->Length() * 0.01f);
    for (size_t i = 0; i < triangles.size(); i += 7) EXPECT_LE(NearestOnPath(triangles[i].a).distance, 1.6f);
}

// Solid ground: boxes whose tops follow the road's top along its whole length
TEST_F(PathRoadTest, ASolidRoadIsGroundAlongItsLength) {
    Game::Scenery::PathRoad* road = nullptr;
    {
        Engine::World::ConstructionScope scope;
        Engine::GameObject* go = Engine::GameObject::Create("Road");
        road = go->AddComponent<Game::Scenery::PathRoad>();
        road->m_path = path;
        road->m_shape.width = 3.0f;
        road->m_shape.thickness = 0.4f;
        road->m_solid = true;
    }
    Engine::Transform* ground = nullptr;
    for (Engine::Transform* child : road->GetTransform()->Children())
        if (child->GetGameObject()->Name() == "Ground") ground = child;
    ASSERT_NE(ground, nullptr);
    float covered = 0.0f;
    for (Engine::Transform* piece : ground->Children()) {
        auto* box = piece->GetGameObject()->GetComponent<Engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->Size().x, 3.0f, 1e-5f);
        covered += box->Size().z - 0.1f;
        // The box's top face lies on the path
        glm::vec3 top = piece->TransformPoint(glm::vec3(0.0f, box->Size().y * 0.5f, 0.0f));
        EXPECT_LE(NearestOnPath(top).distance, 0.03f);  // the walk samples every 5 cm
    }
    EXPECT_NEAR(covered, path->Length(), 0.01f);

    // Rebuilding replaces the ground instead of adding a second one
    road->Rebuild();
    Engine::World::EndFrame();
    int grounds = 0;
    for (Engine::Transform* child : road->GetTransform()->Children())
        grounds += child->GetGameObject()->Name() == "Ground";
    EXPECT_EQ(grounds, 1);
}

}  // namespace
}  // namespace SceneryTests
