// Collision hulls for pieces: bounded corner counts, closed outward faces, close to the
// piece's own volume

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/slicer/Slicer.h"
#include "engine/slicer/SlicerShapes.h"

using Engine::ConvexHull;
using Engine::SlicerMesh;
namespace Shapes = Engine::SlicerShapes;

namespace {

SlicerMesh HullMesh(const ConvexHull& hull) {
    SlicerMesh mesh;
    mesh.positions = hull.vertices;
    mesh.subMeshes = {hull.triangles};
    return mesh;
}

// Every point inside or on all of the hull's face planes
size_t PointsOutside(const ConvexHull& hull, const std::vector<glm::vec3>& points, float tolerance) {
    size_t outside = 0;
    for (const glm::vec3& p : points) {
        for (size_t t = 0; t < hull.triangles.size(); t += 3) {
            const glm::vec3 &a = hull.vertices[hull.triangles[t]], &b = hull.vertices[hull.triangles[t + 1]],
                            &c = hull.vertices[hull.triangles[t + 2]];
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            if (glm::dot(p - a, n) > tolerance) {
                ++outside;
                break;
            }
        }
    }
    return outside;
}

TEST(SlicerHullTest, PiecesOfABigSphereGetBoundedHullsCloseToTheirShape) {
    const SlicerMesh sphere = Shapes::UvSphere(0.5f, 64, 32);
    Engine::Slicer slicer;
    auto result = slicer.Slice(sphere, glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(0.3f, 1.0f, 0.2f));
    ASSERT_TRUE(result.has_value());
    for (const SlicerMesh* piece : {&result->upper, &result->lower}) {
        ASSERT_GT(piece->positions.size(), 64u);
        for (int limit : {64, 24, 8}) {
            ConvexHull hull = slicer.ComputeHull(*piece, limit);
            EXPECT_LE(hull.vertices.size(), size_t(limit));
            EXPECT_GE(hull.vertices.size(), 4u);
            SlicerMesh faces = HullMesh(hull);
            EXPECT_TRUE(Engine::CheckMeshEdges(faces).ClosedAndOriented()) << limit;
            // Made of the piece's own corners: inside the piece's (convex) shape, and close
            // to filling it when there are enough of them
            const double volume = Engine::MeshVolume(faces), pieceVolume = Engine::MeshVolume(*piece);
            EXPECT_LE(volume, pieceVolume * (1.0 + 1e-5)) << limit;
            EXPECT_GT(volume, pieceVolume * (limit == 64 ? 0.85 : 0.4)) << limit;
            for (const glm::vec3& v : hull.vertices)
                EXPECT_NE(std::find(piece->positions.begin(), piece->positions.end(), v), piece->positions.end());
        }
    }
}

TEST(SlicerHullTest, SmallPiecesGetTheirExactHull) {
    Engine::Slicer slicer;
    auto result = slicer.Slice(Shapes::Box(), glm::vec3(0.0f, 0.2f, 0.0f), glm::vec3(0, 1, 0));
    ASSERT_TRUE(result.has_value());
    ASSERT_LE(result->upper.positions.size(), 64u);
    ConvexHull hull = slicer.ComputeHull(result->upper, 64);
    // The slab's eight corners, nothing on its edges or faces
    EXPECT_EQ(hull.vertices.size(), 8u);
    EXPECT_EQ(PointsOutside(hull, result->upper.positions, 1e-5f), 0u);
    EXPECT_NEAR(Engine::MeshVolume(HullMesh(hull)), 0.3, 1e-5);
}

TEST(SlicerHullTest, FlatEmptyAndBrokenPieces) {
    Engine::Slicer slicer;
    SlicerMesh flat;
    flat.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    flat.subMeshes = {{0, 1, 2, 0, 2, 3}};
    ConvexHull hull = slicer.ComputeHull(flat);
    EXPECT_TRUE(hull.triangles.empty());
    EXPECT_EQ(hull.vertices.size(), 4u);

    EXPECT_TRUE(slicer.ComputeHull(SlicerMesh{}).vertices.empty());

    SlicerMesh broken = Shapes::UvSphere(0.5f, 16, 8);
    broken.positions[3] = glm::vec3(NAN);
    hull = slicer.ComputeHull(broken, 2);  // at least four corners
    EXPECT_LE(hull.vertices.size(), 4u);
    for (const glm::vec3& v : hull.vertices) EXPECT_FALSE(std::isnan(v.x));
}

}  // namespace
