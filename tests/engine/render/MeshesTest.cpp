#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Assert.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"

namespace {

using Engine::Mesh;
namespace Meshes = Engine::Meshes;

using Key = std::tuple<long, long, long>;
Key Quantise(const glm::vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Every directed edge is matched by the same edge the other way round: the surface is closed
// and its triangles agree on which side is out
int UnmatchedEdges(const Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> edges;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        for (size_t i = 0; i < t.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                Key a = Quantise(mesh.Vertices()[t[i + size_t(k)]]),
                    b = Quantise(mesh.Vertices()[t[i + size_t((k + 1) % 3)]]);
                ++edges[{a, b}];
                --edges[{b, a}];
            }
    }
    int unmatched = 0;
    for (const auto& [edge, balance] : edges) unmatched += std::abs(balance);
    return unmatched / 2;
}

// Positive when the triangles face outwards
float SignedVolume(const Mesh& mesh) {
    double volume = 0.0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        for (size_t i = 0; i < t.size(); i += 3) {
            const auto& v = mesh.Vertices();
            volume += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]])) / 6.0;
        }
    }
    return float(volume);
}

struct SolidCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    float minVolume;
    float maxVolume;
};

class SolidTest : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidTest, IsClosedFacesOutAndIsFlatShaded) {
    std::shared_ptr<Mesh> mesh = GetParam().make();
    ASSERT_GT(mesh->TriangleCount(), 0);
    EXPECT_EQ(UnmatchedEdges(*mesh), 0);
    float volume = SignedVolume(*mesh);
    EXPECT_GE(volume, GetParam().minVolume);
    EXPECT_LE(volume, GetParam().maxVolume);
    // Each corner's normal is its triangle's face normal, pointing the way the winding says
    const auto& t = mesh->Triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const auto& v = mesh->Vertices();
        glm::vec3 face = glm::normalize(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
        ASSERT_GT(glm::dot(face, mesh->Normals()[t[i]]), 0.99f) << "triangle " << i / 3;
    }
}

constexpr float kPi = 3.14159265f;

INSTANTIATE_TEST_SUITE_P(Procedural, SolidTest,
                         ::testing::Values(SolidCase{"Box",
                                                     [] {
                                                         return Meshes::Box({2, 3, 4});
                                                     },
                                                     23.99f, 24.01f},
                                           SolidCase{"Frustum",
                                                     [] {
                                                         return Meshes::Frustum({1, 1}, {0.5f, 0.5f}, 1.0f);
                                                     },
                                                     0.58f, 0.59f},
                                           // Polygonal solids are a little smaller than the round ones they stand for
                                           SolidCase{"Sphere", [] { return Meshes::Sphere(1.0f, 16, 10); },
                                                     0.85f * 4.0f / 3.0f * kPi, 4.0f / 3.0f * kPi},
                                           SolidCase{"Capsule", [] { return Meshes::Capsule(0.5f, 2.0f); }, 1.1f,
                                                     kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f},
                                           SolidCase{"Cylinder", [] { return Meshes::Cylinder(0.5f, 2.0f, 16); },
                                                     0.95f * kPi * 0.5f, kPi * 0.5f},
                                           SolidCase{"Cone", [] { return Meshes::Cone(1.0f, 3.0f, 8); }, 0.85f * kPi,
                                                     kPi},
                                           SolidCase{"Rock", [] { return Meshes::Rock(1.0f, 0.3f, 5); }, 1.0f, 8.0f},
                                           SolidCase{"SwordBlade", [] { return Meshes::SwordBlade(); }, 1e-4f, 0.01f},
                                           SolidCase{"Sword", [] { return Meshes::Sword(); }, 1e-4f, 0.05f},
                                           SolidCase{"Character", [] { return Meshes::Character(); }, 0.05f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshesTest, SizesFollowTheArguments) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        glm::vec3 size;
    };
    const Case cases[] = {{Meshes::Box({2, 3, 4}), {2, 3, 4}},
                          {Meshes::Plane(10, 6, 3), {10, 0, 6}},
                          {Meshes::Quad({2, 1}), {2, 1, 0}},
                          {Meshes::Capsule(0.5f, 2.0f), {1, 2, 1}},
                          {Meshes::Cylinder(0.5f, 2.0f, 16), {1, 2, 1}}};
    for (const Case& c : cases)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(c.mesh->GetBounds().Size()[axis], c.size[axis], 1e-3f) << c.mesh->Name() << " axis " << axis;
}

TEST(MeshesTest, CharactersStandOnTheOriginAtTheirHeight) {
    for (float height : {0.9f, 1.8f}) {
        Meshes::CharacterStyle style;
        style.height = height;
        Engine::Bounds b = Meshes::Character(style)->GetBounds();
        EXPECT_NEAR(b.Min().y, 0.0f, 1e-4f);
        EXPECT_NEAR(b.Max().y, height, height * 0.06f);
        EXPECT_NEAR(b.center.x, 0.0f, 1e-4f);
    }
}

TEST(MeshesTest, QuadAndPlaneFaceTheirDocumentedWay) {
    auto facing = [](const Mesh& m) {
        const auto& v = m.Vertices();
        const auto& t = m.Triangles();
        return glm::normalize(glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]));
    };
    EXPECT_NEAR(facing(*Meshes::Quad()).z, -1.0f, 1e-5f);
    EXPECT_NEAR(facing(*Meshes::Plane()).y, 1.0f, 1e-5f);
}

TEST(MeshesTest, MergeMovesPartsTintsThemAndKeepsMirroredPartsOutwards) {
    auto box = Meshes::Box();
    glm::mat4 moved = glm::translate(glm::mat4(1.0f), {3, 0, 0});
    glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    auto merged = Meshes::Merge({{box, moved, Engine::Color::Red}, {box, mirrored, Engine::Color(0.5f, 0.5f, 0.5f)}});
    EXPECT_EQ(merged->VertexCount(), 2 * box->VertexCount());
    EXPECT_EQ(merged->SubMeshCount(), 1);
    EXPECT_NEAR(merged->GetBounds().Max().x, 3.5f, 1e-5f);
    EXPECT_EQ(merged->Colors()[0], Engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(merged->Colors()[size_t(box->VertexCount())], Engine::Color32(128, 128, 128, 255));
    EXPECT_NEAR(SignedVolume(*merged), 2.0f, 1e-4f);
    EXPECT_EQ(UnmatchedEdges(*merged), 0);
}

TEST(MeshesTest, RegistryServesBuiltInsAndRegisteredMeshes) {
    Meshes::ResetRegistry();
    for (const char* name : {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"})
        EXPECT_NE(Meshes::Find(name), nullptr) << name;
    EXPECT_EQ(Meshes::Find("Blade"), nullptr);
    auto blade = Meshes::SwordBlade();
    Meshes::Register("Blade", blade);
    EXPECT_EQ(Meshes::Find("Blade"), blade);
    EXPECT_NE(Meshes::Find("Cube"), nullptr);
    Meshes::ResetRegistry();
    EXPECT_EQ(Meshes::Find("Blade"), nullptr);
}

TEST(MeshTest, RefusesTrianglesThatNameMissingVertices) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    Engine::AssertRecorder asserts;
    mesh.SetTriangles({0, 1, 3});
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_TRUE(mesh.Triangles().empty());
    mesh.SetTriangles({0, 1});
    EXPECT_EQ(asserts.Count(), 2);
    mesh.SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(asserts.Count(), 2);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.TriangleCount(), 1);
}

TEST(MeshTest, SharedVerticesGetSmoothNormalsAndChangesBumpTheVersion) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    mesh.SetTriangles({0, 3, 2, 0, 2, 1});
    uint64_t before = mesh.Version();
    mesh.RecalculateNormals();
    EXPECT_GT(mesh.Version(), before);
    for (const glm::vec3& n : mesh.Normals()) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    EXPECT_EQ(mesh.GetBounds().Size(), glm::vec3(1, 0, 1));
    Mesh copy(mesh);
    EXPECT_EQ(copy.Vertices(), mesh.Vertices());
    EXPECT_EQ(copy.Gpu().vertexArray, 0u);
}

}  // namespace
