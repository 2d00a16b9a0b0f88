// The engine's own meshes through the slicer and back

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"
#include "engine/slicer/Slicer.h"
#include "engine/slicer/SlicerMeshAdapter.h"
#include "tests/engine/slicer/SlicerTestSupport.h"

namespace {

TEST(SlicerMeshAdapterTest, EngineSolidsCutIntoClosedPiecesAndComeBackAsMeshes) {
    // Flat-shaded: every triangle has its own corners, so only welding joins the cut loops
    Engine::Slicer slicer;
    for (const auto& mesh : {Engine::Meshes::Sphere(), Engine::Meshes::Capsule(), Engine::Meshes::Box(),
                             Engine::Meshes::Rock(0.5f, 0.25f, 3), Engine::Meshes::Character()}) {
        Engine::SlicerMesh data = Engine::ToSlicerMesh(*mesh);
        ASSERT_EQ(data.positions.size(), size_t(mesh->VertexCount()));
        const glm::vec3 centre = mesh->GetBounds().center;
        SlicerTest::ExpectCut(slicer, data, centre, glm::vec3(0.3f, 1.0f, 0.2f), {}, mesh->Name());

        auto result = slicer.Slice(data, centre, glm::vec3(0.3f, 1.0f, 0.2f), 1);
        ASSERT_TRUE(result.has_value());
        const size_t upperVertices = result->upper.positions.size(), upperTriangles = result->upper.TriangleCount();
        std::shared_ptr<Engine::Mesh> upper = Engine::ToMesh(std::move(result->upper), "Upper");
        EXPECT_EQ(upper->Name(), "Upper");
        EXPECT_EQ(size_t(upper->VertexCount()), upperVertices);
        EXPECT_EQ(size_t(upper->TriangleCount()), upperTriangles);
        EXPECT_EQ(upper->SubMeshCount(), 2);
        EXPECT_FALSE(upper->Triangles(1).empty());
        EXPECT_EQ(upper->Colors().size(), upperVertices);
        EXPECT_EQ(upper->Colors()[upper->Triangles(1)[0]].r, 255);  // the cut face draws in its material's colour
        EXPECT_TRUE(result->upper.positions.empty());               // moved, not copied

        // A piece cut again keeps its two sub-meshes
        Engine::SlicerMesh again = Engine::ToSlicerMesh(*upper);
        auto second = slicer.Slice(again, upper->GetBounds().center, glm::vec3(1.0f, 0.0f, 0.1f), 1);
        ASSERT_TRUE(second.has_value()) << mesh->Name();
        EXPECT_EQ(second->lower.subMeshes.size(), 2u);
    }
}

}  // namespace
