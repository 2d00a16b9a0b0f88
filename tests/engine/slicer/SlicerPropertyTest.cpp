// Random planes through random meshes: closed meshes must give closed pieces whose volumes
// add up, whatever the plane (through the middle, through vertices, grazing); open and
// broken meshes must never crash the cut or give malformed pieces

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Rng.h"
#include "engine/slicer/Slicer.h"
#include "engine/slicer/SlicerShapes.h"
#include "tests/engine/slicer/SlicerTestSupport.h"

using Engine::Slicer;
using Engine::SlicerMesh;
namespace Shapes = Engine::SlicerShapes;

namespace {

struct NamedMesh {
    std::string name;
    SlicerMesh mesh;
};

// Turned by a random rotation, so vertex layers do not line up with the axes
SlicerMesh Rotated(SlicerMesh mesh, const glm::quat& rotation) {
    for (glm::vec3& p : mesh.positions) p = rotation * p;
    for (glm::vec3& n : mesh.normals) n = rotation * n;
    return mesh;
}

std::vector<NamedMesh> ClosedMeshes() {
    Engine::Rng rng(3);
    return {
        {"sphere", Shapes::UvSphere(0.5f, 12, 8)},
        {"capsule", Shapes::Capsule(0.4f, 1.6f, 10, 3, 2)},
        {"box with 24 vertices", Shapes::Box(glm::vec3(1.0f, 0.6f, 0.8f))},
        {"subdivided box, turned", Rotated(Shapes::Box(glm::vec3(1.0f), 3), rng.RotationUniform())},
        {"flat-shaded sphere", SlicerTest::FlatShaded(Shapes::UvSphere(0.5f, 10, 6))},
        {"two islands", SlicerTest::Merge(Shapes::UvSphere(0.5f, 10, 6), Shapes::Capsule(0.3f, 1.0f, 8, 2, 1),
                                          glm::vec3(0.9f, 0.2f, 0.1f))},
        {"hollow box", SlicerTest::HollowBox(1.0f, 0.5f)},
        {"L prism", SlicerTest::LShape()},
    };
}

glm::vec3 RandomPointInBounds(Engine::Rng& rng, const SlicerMesh& mesh) {
    glm::vec3 lo = mesh.positions[0], hi = mesh.positions[0];
    for (const glm::vec3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return glm::vec3(rng.Range(lo.x, hi.x), rng.Range(lo.y, hi.y), rng.Range(lo.z, hi.z));
}

// A missed cut must be a real miss: nothing clearly on one of the two sides
void ExpectRealMiss(const SlicerMesh& mesh, const glm::vec3& point, const glm::vec3& normal, const std::string& what) {
    const glm::vec3 n = glm::normalize(normal);
    float lowest = 0.0f, highest = 0.0f;
    for (const glm::vec3& p : mesh.positions) {
        lowest = std::min(lowest, glm::dot(p - point, n));
        highest = std::max(highest, glm::dot(p - point, n));
    }
    EXPECT_TRUE(highest < 1e-4f || lowest > -1e-4f)
        << what << ": no cut, with vertices " << lowest << " below and " << highest << " above";
}

void CutOrExpectMiss(Slicer& slicer, const SlicerMesh& mesh, const glm::vec3& point, const glm::vec3& normal,
                     const std::string& what) {
    if (!slicer.Slice(mesh, point, normal).has_value()) {
        ExpectRealMiss(mesh, point, normal, what);
        return;
    }
    SlicerTest::ExpectCut(slicer, mesh, point, normal, {}, what);
}

TEST(SlicerPropertyTest, ClosedMeshesGiveClosedPiecesForRandomPlanes) {
    Engine::Rng rng(17);
    Slicer slicer;
    for (const NamedMesh& m : ClosedMeshes()) {
        for (int i = 0; i < 24; ++i) {
            const glm::vec3 point = RandomPointInBounds(rng, m.mesh);
            const glm::vec3 normal = rng.OnUnitSphere();
            CutOrExpectMiss(slicer, m.mesh, point, normal, m.name + " random plane " + std::to_string(i));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(SlicerPropertyTest, ClosedMeshesGiveClosedPiecesForPlanesThroughVertices) {
    // Through a vertex with a random normal, along an axis, and along the line to another
    // vertex (so the plane holds an edge or a diagonal)
    Engine::Rng rng(29);
    Slicer slicer;
    for (const NamedMesh& m : ClosedMeshes()) {
        const auto& p = m.mesh.positions;
        for (int i = 0; i < 9; ++i) {
            const glm::vec3 vertex = p[size_t(rng.Range(0, int(p.size())))];
            const glm::vec3 other = p[size_t(rng.Range(0, int(p.size())))];
            const glm::vec3 axis = glm::vec3(i % 3 == 0, i % 3 == 1, i % 3 == 2);
            glm::vec3 along = glm::cross(other - vertex, rng.OnUnitSphere());
            if (glm::length(along) < 1e-3f) along = axis;
            const std::string what = m.name + " through vertex " + std::to_string(i);
            CutOrExpectMiss(slicer, m.mesh, vertex, rng.OnUnitSphere(), what + ", random normal");
            CutOrExpectMiss(slicer, m.mesh, vertex, axis, what + ", axis normal");
            CutOrExpectMiss(slicer, m.mesh, vertex, along, what + ", holding another vertex");
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(SlicerPropertyTest, PlanesGrazingTheSurfaceCutThinSlivers) {
    // Moved in from the farthest vertex by a small fraction of the size
    Engine::Rng rng(41);
    Slicer slicer;
    for (const NamedMesh& m : ClosedMeshes()) {
        for (int i = 0; i < 6; ++i) {
            const glm::vec3 normal = rng.OnUnitSphere();
            float highest = -INFINITY;
            for (const glm::vec3& p : m.mesh.positions) highest = std::max(highest, glm::dot(p, normal));
            const float depth = i < 3 ? 1e-3f : 2e-2f;
            CutOrExpectMiss(slicer, m.mesh, normal * (highest - depth), normal,
                            m.name + " grazed " + std::to_string(i));
            // Exactly at the farthest vertex: a touch, no cut
            EXPECT_FALSE(slicer.Slice(m.mesh, normal * highest, normal).has_value()) << m.name;
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Pieces of any input: well-formed, on their sides, sharing the input's surface
void ExpectSaneCut(Slicer& slicer, const SlicerMesh& mesh, const glm::vec3& point, const glm::vec3& normal,
                   const std::string& what) {
    auto result = slicer.Slice(mesh, point, normal);
    if (!result) return;
    SlicerTest::CutCheck open;
    open.closed = false;
    SlicerTest::ExpectCut(slicer, mesh, point, normal, open, what);
}

TEST(SlicerPropertyTest, OpenAndBrokenMeshesNeverFailTheCut) {
    Engine::Rng rng(53);
    std::vector<NamedMesh> meshes = {
        {"sphere with holes", SlicerTest::WithHoles(Shapes::UvSphere(0.5f, 12, 8), 7)},
        {"flat-shaded box with holes", SlicerTest::WithHoles(SlicerTest::FlatShaded(Shapes::Box()), 5, 2)},
        {"capsule, every other triangle", SlicerTest::WithHoles(Shapes::Capsule(0.4f, 1.6f, 10, 3, 2), 2)},
    };
    // A soup: random triangles between random points, some repeated, some degenerate
    SlicerMesh soup;
    for (int i = 0; i < 40; ++i) soup.positions.push_back(rng.InsideUnitSphere());
    soup.subMeshes.emplace_back();
    for (int t = 0; t < 80; ++t) {
        for (int k = 0; k < 3; ++k) soup.subMeshes[0].push_back(uint32_t(rng.Range(0, 40)));
        if (t % 10 == 0)
            soup.subMeshes[0].insert(soup.subMeshes[0].end(), soup.subMeshes[0].end() - 3, soup.subMeshes[0].end());
    }
    meshes.push_back({"triangle soup", soup});
    // A closed sphere and a copy of it on top: every edge used four times
    const SlicerMesh sphere = Shapes::UvSphere(0.5f, 10, 6);
    meshes.push_back({"doubled sphere", SlicerTest::Merge(sphere, sphere, glm::vec3(0.0f))});

    Slicer slicer;
    for (const NamedMesh& m : meshes) {
        for (int i = 0; i < 20; ++i) {
            const glm::vec3 point = i % 4 == 0 ? m.mesh.positions[size_t(rng.Range(0, int(m.mesh.positions.size())))]
                                               : RandomPointInBounds(rng, m.mesh);
            ExpectSaneCut(slicer, m.mesh, point, rng.OnUnitSphere(), m.name + " " + std::to_string(i));
        }
    }

    // Points that are not numbers: no crash, whatever comes out
    SlicerMesh broken = Shapes::UvSphere(0.5f, 8, 6);
    broken.positions[5] = glm::vec3(NAN, 0.0f, 0.0f);
    broken.positions[9] = glm::vec3(INFINITY, -INFINITY, 1.0f);
    for (int i = 0; i < 10; ++i) {
        auto result = slicer.Slice(broken, rng.InsideUnitSphere() * 0.3f, rng.OnUnitSphere());
        if (result) {
            EXPECT_EQ(Engine::ValidateSlicerMesh(result->upper), "");
            EXPECT_EQ(Engine::ValidateSlicerMesh(result->lower), "");
        }
    }
}

}  // namespace
