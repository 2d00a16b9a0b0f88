// Cuts with known answers: boxes, spheres and prisms cut through their middle, tilted,
// exactly through vertices, edges and faces, and barely

#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/slicer/Slicer.h"
#include "engine/slicer/SlicerShapes.h"
#include "tests/engine/slicer/SlicerTestSupport.h"

using Engine::Slicer;
using Engine::SlicerMesh;
namespace Shapes = Engine::SlicerShapes;

namespace {

struct KnownCut {
    const char* name;
    SlicerMesh mesh;
    glm::vec3 point;
    glm::vec3 normal;
    double upperVolume;
    double capArea;
    bool closed = true;  // false: the pieces touch themselves along an edge
};

std::vector<KnownCut> KnownCuts() {
    const SlicerMesh cube = Shapes::Box();
    const SlicerMesh grid = Shapes::Box(glm::vec3(1.0f), 2);  // a vertex layer at x, y, z = 0
    const float s2 = std::sqrt(2.0f), s3 = std::sqrt(3.0f);
    return {
        {"cube through the centre", cube, {0, 0, 0}, {0, 1, 0}, 0.5, 1.0},
        {"cube, plane point off the centre line", cube, {0.3f, 0.25f, -0.2f}, {0, 0, -1}, 0.3, 1.0},
        {"cube tilted through the centre: a hexagon", cube, {0, 0, 0}, {1, 1, 1}, 0.5, 0.75 * s3},
        {"cube through a vertex layer", grid, {0, 0, 0}, {1, 0, 0}, 0.5, 1.0},
        {"cube through two opposite edges", cube, {0, 0, 0}, {1, -1, 0}, 0.5, s2},
        {"cube through three corners", cube, {0.5f, 0.5f, -0.5f}, {1, 1, 1}, 1.0 / 6.0, s3 / 2.0},
        {"grid cube through a face diagonal and vertices", grid, {0, 0, 0}, {1, 1, 0}, 0.5, s2},
        {"cube grazing its top face", cube, {0, 0.5f - 1e-3f, 0}, {0, 1, 0}, 1e-3, 1.0},
        {"cube grazing a corner",
         cube,
         {0.5f, 0.5f, 0.5f - 0.03f},
         {1, 1, 1},
         0.03 * 0.03 * 0.03 / 6.0,
         0.03 * 0.03 * s3 / 2.0},
        {"L through its inner face", SlicerTest::LShape(), {0, 1, 0}, {0, 1, 0}, 1.0, 1.0},
        {"L through its inner face, normal down", SlicerTest::LShape(), {0, 1, 0}, {0, -1, 0}, 2.0, 1.0},
        {"L through its other inner face", SlicerTest::LShape(), {1, 0.5f, 0}, {1, 0, 0}, 1.0, 1.0},
        // The upper piece is two prisms meeting along the L's inner corner
        {"L through its inner corner's edge", SlicerTest::LShape(), {1, 1, 0}, {1, 1, 0}, 1.0, 2.0 * s2, false},
        {"hollow box: a face with a hole", SlicerTest::HollowBox(2.0f, 1.0f), {0, 0, 0}, {0, 0, 1}, 3.5, 3.0},
        // The cavity's ceiling lies in the plane and stays with the upper piece: both faces
        // are rings around it
        {"hollow box through the cavity's ceiling",
         SlicerTest::HollowBox(2.0f, 1.0f),
         {0, 0.5f, 0},
         {0, 1, 0},
         2.0,
         3.0},
    };
}

TEST(SlicerTest, KnownCutsGiveClosedPiecesOfTheRightVolume) {
    Slicer slicer;
    for (const KnownCut& cut : KnownCuts()) {
        SCOPED_TRACE(cut.name);
        SlicerTest::CutCheck check;
        check.closed = cut.closed;
        SlicerTest::ExpectCut(slicer, cut.mesh, cut.point, cut.normal, check, cut.name);
        auto result = slicer.Slice(cut.mesh, cut.point, cut.normal);
        ASSERT_TRUE(result.has_value());
        const double volume = Engine::MeshVolume(cut.mesh);
        EXPECT_NEAR(Engine::MeshVolume(result->upper), cut.upperVolume, 1e-5 * volume);
        EXPECT_NEAR(Engine::MeshVolume(result->lower), volume - cut.upperVolume, 1e-5 * volume);
        EXPECT_NEAR(Engine::MeshArea(result->upper, 1), cut.capArea, 1e-5);
        EXPECT_NEAR(Engine::MeshArea(result->lower, 1), cut.capArea, 1e-5);
    }
}

TEST(SlicerTest, RoundSolidsThroughTheCentreAndTilted) {
    Slicer slicer;
    const SlicerMesh sphere = Shapes::UvSphere(0.5f, 24, 16);
    const SlicerMesh capsule = Shapes::Capsule(0.3f, 1.5f, 16, 4, 3);
    const SlicerMesh flatSphere = SlicerTest::FlatShaded(sphere);
    for (const SlicerMesh* mesh : {&sphere, &capsule, &flatSphere}) {
        for (glm::vec3 normal :
             {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0.3f, 1.0f, -0.2f), glm::vec3(1, 1, 1)}) {
            SlicerTest::ExpectCut(slicer, *mesh, glm::vec3(0.0f), normal);
            SlicerTest::ExpectCut(slicer, *mesh, glm::vec3(0.05f, 0.1f, 0.0f), normal);
        }
    }
    // Through the equator's ring of vertices, exactly
    SlicerTest::ExpectCut(slicer, sphere, glm::vec3(0.0f), glm::vec3(0, 1, 0), {}, "sphere's equator");
    auto result = slicer.Slice(sphere, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->capLoops, 1);
}

TEST(SlicerTest, PlanesThatMissOrOnlyTouchGiveNoPieces) {
    Slicer slicer;
    const SlicerMesh cube = Shapes::Box();
    struct Case {
        const char* name;
        glm::vec3 point;
        glm::vec3 normal;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"far above", {0, 3, 0}, {0, 1, 0}},
             {"far below, normal down", {0, -3, 0}, {0, -1, 0}},
             {"on the top face", {0, 0.5f, 0}, {0, 1, 0}},
             {"on the bottom face, normal down", {0, -0.5f, 0}, {0, -1, 0}},
             {"along an edge", {0.5f, 0.5f, 0}, {1, 1, 0}},
             {"at a corner", {0.5f, 0.5f, 0.5f}, {1, 1, 1}},
             {"zero normal", {0, 0, 0}, {0, 0, 0}},
             {"normal not a number", {0, 0, 0}, {NAN, 1, 0}},
             {"point at infinity", {INFINITY, 0, 0}, {0, 1, 0}},
         }) {
        EXPECT_FALSE(slicer.Slice(cube, c.point, c.normal).has_value()) << c.name;
    }
    EXPECT_FALSE(slicer.Slice(SlicerMesh{}, glm::vec3(0.0f), glm::vec3(0, 1, 0)).has_value()) << "empty mesh";
}

TEST(SlicerTest, CutEdgesInterpolateTextureCoordinatesNormalsAndColours) {
    // Texture coordinates and colours that are linear in the position come out the same
    // function of the position at every cut vertex, on both sides of every seam
    SlicerMesh box = Shapes::Box(glm::vec3(1.0f), 2);
    auto uvOf = [](const glm::vec3& p) { return glm::vec2(p.x + 2.0f * p.y, p.z - p.y); };
    for (size_t i = 0; i < box.positions.size(); ++i) {
        box.uvs[i] = uvOf(box.positions[i]);
        box.colors.emplace_back(uint8_t(100 + 100 * box.positions[i].x), 10, 20, 255);
    }
    Slicer slicer;
    const glm::vec3 normal = glm::normalize(glm::vec3(0.3f, 1.0f, 0.45f));
    auto result = slicer.Slice(box, glm::vec3(0.05f, 0.1f, -0.02f), normal);
    ASSERT_TRUE(result.has_value());
    for (const SlicerMesh* piece : {&result->upper, &result->lower}) {
        for (uint32_t i : piece->subMeshes[0]) {
            const glm::vec3& p = piece->positions[i];
            EXPECT_LT(glm::length(piece->uvs[i] - uvOf(p)), 1e-5f);
            EXPECT_NEAR(piece->colors[i].r, 100 + 100 * p.x, 1.0);
            // A box face's cut edges interpolate between equal normals
            const glm::vec3& n = piece->normals[i];
            EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f, 1e-5f);
        }
    }

    // On a smooth sphere the cut vertices' normals are unit length and point outwards
    const SlicerMesh sphere = Shapes::UvSphere(0.5f, 32, 16);
    result = slicer.Slice(sphere, glm::vec3(0.0f, 0.07f, 0.0f), glm::vec3(0.2f, 1.0f, 0.1f));
    ASSERT_TRUE(result.has_value());
    for (uint32_t i : result->upper.subMeshes[0]) {
        const glm::vec3& n = result->upper.normals[i];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        EXPECT_GT(glm::dot(n, glm::normalize(result->upper.positions[i])), 0.99f);
    }
}

TEST(SlicerTest, CutFacesAreFlatWithPlanarTextureCoordinatesAndTheirOwnSubMesh) {
    Slicer slicer;
    slicer.Options().capUvScale = 2.0f;
    const glm::vec3 normal = glm::normalize(glm::vec3(0.2f, 1.0f, -0.3f));
    auto result = slicer.Slice(Shapes::Box(), glm::vec3(0.0f), normal);
    ASSERT_TRUE(result.has_value());
    for (const SlicerMesh* piece : {&result->upper, &result->lower}) {
        ASSERT_EQ(piece->subMeshes.size(), 2u);
        const std::vector<uint32_t>& cap = piece->subMeshes[1];
        ASSERT_GE(cap.size(), 12u);
        const float sign = piece == &result->upper ? -1.0f : 1.0f;
        for (size_t t = 0; t < cap.size(); t += 3) {
            const glm::vec3 &a = piece->positions[cap[t]], &b = piece->positions[cap[t + 1]],
                            &c = piece->positions[cap[t + 2]];
            // Wound to face the way of its normal
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), sign * normal), 0.0f);
        }
        // Distances in texture space are twice those on the face, and the texture is not
        // mirrored seen from outside
        const uint32_t i0 = cap[0], i1 = cap[1], i2 = cap[2];
        EXPECT_NEAR(glm::distance(piece->uvs[i0], piece->uvs[i1]),
                    2.0f * glm::distance(piece->positions[i0], piece->positions[i1]), 1e-5f);
        const glm::vec2 du = piece->uvs[i1] - piece->uvs[i0], dv = piece->uvs[i2] - piece->uvs[i0];
        EXPECT_GT(du.x * dv.y - du.y * dv.x, 0.0f);
    }
}

TEST(SlicerTest, PiecesCutAgainKeepOneCrossSectionSubMesh) {
    Slicer slicer;
    const SlicerMesh sphere = Shapes::UvSphere(0.5f, 20, 12);
    auto first = slicer.Slice(sphere, glm::vec3(0.0f), glm::vec3(0, 1, 0), 1);
    ASSERT_TRUE(first.has_value());
    const double firstVolume = Engine::MeshVolume(first->upper);
    const double firstCap = Engine::MeshArea(first->upper, 1);

    auto second = slicer.Slice(first->upper, glm::vec3(0.1f, 0.2f, 0.0f), glm::vec3(1, 0.2f, 0), 1);
    ASSERT_TRUE(second.has_value());
    for (const SlicerMesh* piece : {&second->upper, &second->lower}) {
        EXPECT_EQ(piece->subMeshes.size(), 2u);
        EXPECT_TRUE(Engine::CheckMeshEdges(*piece).ClosedAndOriented());
    }
    EXPECT_NEAR(Engine::MeshVolume(second->upper) + Engine::MeshVolume(second->lower), firstVolume, 1e-5 * firstVolume);
    // The old cut face is split between the two like the rest of the surface, beside the new one
    const double oldAndNew = Engine::MeshArea(second->upper, 1) + Engine::MeshArea(second->lower, 1);
    EXPECT_GT(oldAndNew, firstCap);

    // Asked for a sub-mesh further on: the ones in between are empty
    auto later = slicer.Slice(sphere, glm::vec3(0.0f), glm::vec3(0, 1, 0), 3);
    ASSERT_TRUE(later.has_value());
    ASSERT_EQ(later->upper.subMeshes.size(), 4u);
    EXPECT_TRUE(later->upper.subMeshes[1].empty());
    EXPECT_TRUE(later->upper.subMeshes[2].empty());
    EXPECT_FALSE(later->upper.subMeshes[3].empty());

    // Far past the end is a mistake: warned about, and the faces go right after the surface
    Engine::LogCapture log;
    auto far = slicer.Slice(sphere, glm::vec3(0.0f), glm::vec3(0, 1, 0), 100000);
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->upper.subMeshes.size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cross-section sub-mesh 100000"));
}

TEST(SlicerTest, SeveralIslandsAndSeveralSubMeshes) {
    SlicerMesh two = SlicerTest::Merge(Shapes::UvSphere(0.5f, 16, 10), Shapes::Capsule(0.3f, 1.2f, 12, 3, 2),
                                       glm::vec3(1.5f, 0.0f, 0.0f));
    // The capsule drawn with a second material
    two.subMeshes.resize(2);
    const size_t sphereIndices = 2 * 16 * 9 * 3;
    two.subMeshes[1].assign(two.subMeshes[0].begin() + long(sphereIndices), two.subMeshes[0].end());
    two.subMeshes[0].resize(sphereIndices);

    Slicer slicer;
    SlicerTest::ExpectCut(slicer, two, glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(0.1f, 1.0f, 0.0f));
    auto result = slicer.Slice(two, glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(0.1f, 1.0f, 0.0f));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->capLoops, 2);
    EXPECT_EQ(result->upper.subMeshes.size(), 3u);
    EXPECT_FALSE(result->upper.subMeshes[1].empty());
    EXPECT_FALSE(result->lower.subMeshes[1].empty());
}

TEST(SlicerTest, OpenSurfacesAreCutWithoutFacesWhereTheirCutDoesNotClose) {
    Slicer slicer;
    // A bowl: the sphere's lower half taken away. Cut above its rim, the top is closed and
    // capped; the band below keeps the bowl's open rim
    SlicerMesh bowl = Shapes::UvSphere(0.5f, 16, 8);
    std::vector<uint32_t>& indices = bowl.subMeshes[0];
    std::vector<uint32_t> kept;
    for (size_t t = 0; t < indices.size(); t += 3) {
        float y = bowl.positions[indices[t]].y + bowl.positions[indices[t + 1]].y + bowl.positions[indices[t + 2]].y;
        if (y > 0.0f) kept.insert(kept.end(), indices.begin() + long(t), indices.begin() + long(t) + 3);
    }
    indices = kept;
    auto result = slicer.Slice(bowl, glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(0, 1, 0));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->capLoops, 1);
    EXPECT_TRUE(Engine::CheckMeshEdges(result->upper).ClosedAndOriented());
    EXPECT_FALSE(Engine::CheckMeshEdges(result->lower).Closed());
    EXPECT_FALSE(result->lower.subMeshes[1].empty());

    // A sheet: the cut is a line, nothing to fill
    SlicerMesh sheet;
    sheet.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    sheet.subMeshes = {{0, 1, 2, 0, 2, 3}};
    result = slicer.Slice(sheet, glm::vec3(0.0f), glm::vec3(0.2f, 1, 0));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->capLoops, 0);
    EXPECT_EQ(result->openChains, 1);
    EXPECT_TRUE(result->upper.subMeshes[1].empty());
    EXPECT_NEAR(Engine::MeshArea(result->upper) + Engine::MeshArea(result->lower), 4.0, 1e-5);

    // The same sheet with a back face: its two cut lines cancel, still nothing to fill
    sheet.subMeshes[0].insert(sheet.subMeshes[0].end(), {0, 2, 1, 0, 3, 2});
    result = slicer.Slice(sheet, glm::vec3(0.0f), glm::vec3(0.2f, 1, 0));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->capLoops, 0);
    EXPECT_EQ(result->openChains, 0);
}

TEST(SlicerTest, InsideOutMeshesGetInsideOutFaces) {
    // Triangles facing inwards: the pieces are closed and inside out too, their volumes
    // negative and adding up
    const SlicerMesh inverted = SlicerTest::Reversed(Shapes::UvSphere(0.5f, 16, 10));
    Slicer slicer;
    auto result = slicer.Slice(inverted, glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(0, 1, 0.3f));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->capLoops, 1);
    EXPECT_TRUE(Engine::CheckMeshEdges(result->upper).ClosedAndOriented());
    EXPECT_TRUE(Engine::CheckMeshEdges(result->lower).ClosedAndOriented());
    const double volume = Engine::MeshVolume(inverted);
    EXPECT_LT(volume, 0.0);
    EXPECT_NEAR(Engine::MeshVolume(result->upper) + Engine::MeshVolume(result->lower), volume, 1e-5 * -volume);
}

TEST(SlicerTest, MalformedMeshesAreRefusedWithAnError) {
    Slicer slicer;
    SlicerMesh pastTheEnd = Shapes::Box();
    pastTheEnd.subMeshes[0].back() = 9999;
    SlicerMesh shortNormals = Shapes::Box();
    shortNormals.normals.pop_back();
    for (const SlicerMesh* mesh : {&pastTheEnd, &shortNormals}) {
        Engine::LogCapture log;
        EXPECT_FALSE(slicer.Slice(*mesh, glm::vec3(0.0f), glm::vec3(0, 1, 0)).has_value());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Cannot slice"));
    }
    EXPECT_NE(Engine::ValidateSlicerMesh(pastTheEnd), "");
    EXPECT_NE(Engine::ValidateSlicerMesh(shortNormals), "");
    // The slicer is fine for the next, good mesh
    SlicerTest::ExpectCut(slicer, Shapes::Box(), glm::vec3(0.0f), glm::vec3(0, 1, 0));
}

TEST(SlicerTest, ReusedScratchAndResultGiveTheSameCut) {
    const SlicerMesh sphere = Shapes::UvSphere(0.5f, 24, 12);
    const SlicerMesh box = Shapes::Box(glm::vec3(1.0f), 3);
    const glm::vec3 point(0.02f, 0.05f, 0.0f), normal(0.3f, 1.0f, 0.2f);
    Slicer fresh;
    auto expected = fresh.Slice(sphere, point, normal);
    ASSERT_TRUE(expected.has_value());

    Slicer reused;
    Engine::SliceResult result;
    ASSERT_TRUE(reused.Slice(box, point, normal, -1, result));
    ASSERT_TRUE(reused.Slice(sphere, point, normal, -1, result));
    EXPECT_EQ(result.upper.positions, expected->upper.positions);
    EXPECT_EQ(result.upper.subMeshes, expected->upper.subMeshes);
    EXPECT_EQ(result.lower.positions, expected->lower.positions);
    EXPECT_EQ(result.lower.subMeshes, expected->lower.subMeshes);
    EXPECT_FALSE(reused.Slice(sphere, glm::vec3(0, 5, 0), normal, -1, result));
    EXPECT_EQ(result.upper.TriangleCount() + result.lower.TriangleCount(), 0u);
}

}  // namespace
