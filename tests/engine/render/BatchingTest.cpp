#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace RenderTests {
namespace {

// The null backend counts what the GL one would submit
class BatchingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        graphics = Engine::Graphics::Create({nullptr, 540, 960, true});
        camera = AddCamera({0, 0, -10});
        cube = Engine::Meshes::Box();
        for (int i = 0; i < 8; ++i)
            materials.push_back(Engine::Material::Create("Lit", Engine::Color(0.1f * float(i), 0.5f, 0.5f)));
    }
    void TearDown() override {
        RenderTest::TearDown();
        graphics.reset();
    }

    // A grid of cubes in front of the camera, materials taken in turn
    std::vector<Engine::MeshRenderer*> Grid(int count) {
        std::vector<Engine::MeshRenderer*> renderers;
        for (int i = 0; i < count; ++i)
            renderers.push_back(AddMesh(cube, materials[size_t(i) % materials.size()],
                                        {float(i % 40) * 0.4f - 8.0f, float(i / 40) * 0.5f - 6.0f, 20.0f}, {},
                                        glm::vec3(0.3f)));
        return renderers;
    }

    const Engine::RenderStats& RenderOnce() {
        graphics->Render();
        return graphics->Stats();
    }

    std::unique_ptr<Engine::Graphics> graphics;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Engine::Mesh> cube;
    std::vector<std::shared_ptr<Engine::Material>> materials;
};

TEST_F(BatchingTest, ObjectsSharingMeshAndMaterialGoInOneCall) {
    Grid(1000);
    const Engine::RenderStats& instanced = RenderOnce();
    EXPECT_TRUE(graphics->IsNull());
    EXPECT_EQ(instanced.renderers, 1000);
    EXPECT_EQ(instanced.drawCalls, 8);
    EXPECT_EQ(instanced.materialChanges, 8);
    EXPECT_EQ(instanced.instances, 1000);
    EXPECT_EQ(instanced.triangles, 12000);

    graphics->SetBatchMode(Engine::BatchMode::PerObject);
    const Engine::RenderStats& perObject = RenderOnce();
    EXPECT_EQ(perObject.drawCalls, 1000);
    EXPECT_EQ(perObject.materialChanges, 8);
    EXPECT_EQ(perObject.triangles, 12000);
}

TEST_F(BatchingTest, OnlyEnabledActiveVisibleObjectsOnTheCamerasLayersAreDrawn) {
    auto renderers = Grid(10);
    EXPECT_EQ(RenderOnce().instances, 10);
    renderers[0]->SetEnabled(false);
    renderers[1]->GetGameObject()->SetActive(false);
    renderers[2]->GetGameObject()->SetLayer(5);
    renderers[3]->GetTransform()->SetPosition({0, 0, -30});   // behind the camera
    renderers[4]->GetTransform()->SetPosition({0, 0, 2000});  // past the far plane
    Engine::Object::Destroy(renderers[5]->GetGameObject());
    Engine::World::EndFrame();
    camera->SetCullingMask(~(1u << 5));
    EXPECT_EQ(RenderOnce().instances, 4);
    camera->SetCullingMask(1u << 5);
    EXPECT_EQ(RenderOnce().instances, 1);
    renderers[0]->SetEnabled(true);
    camera->SetCullingMask(~0u);
    EXPECT_EQ(RenderOnce().instances, 6);
}

TEST_F(BatchingTest, EveryEnabledCameraDrawsItsOwnView) {
    Grid(16);
    Engine::Camera* second = AddCamera({0, 0, -10});
    second->SetDepth(1.0f);
    // Drawn over the first camera's picture, not instead of it
    second->SetClearFlags(Engine::CameraClearFlags::Depth);
    const Engine::RenderStats& both = RenderOnce();
    EXPECT_EQ(both.cameras, 2);
    EXPECT_EQ(both.instances, 32);
    second->SetEnabled(false);
    EXPECT_EQ(RenderOnce().instances, 16);
    camera->SetEnabled(false);
    EXPECT_EQ(RenderOnce().cameras, 0);
}

// The boot's camera stays on until the boot ends, under the player's camera, which clears the
// screen and draws it all again: the hidden camera costs nothing
TEST_F(BatchingTest, ACameraWhosePictureALaterOneClearsDrawsNothing) {
    Grid(16);
    EXPECT_EQ(RenderOnce().cameras, 1);
    Engine::Camera* player = AddCamera({0, 1, -8});
    for (auto clear : {Engine::CameraClearFlags::Skybox, Engine::CameraClearFlags::SolidColor}) {
        player->SetClearFlags(clear);
        const Engine::RenderStats& stats = RenderOnce();
        EXPECT_EQ(stats.cameras, 1);
        EXPECT_EQ(stats.instances, 16);
    }
    // A camera drawing into its own image hides nothing on the screen
    player->SetTargetTexture(std::make_shared<Engine::RenderTexture>(64, 64, true, "Preview"));
    EXPECT_EQ(RenderOnce().cameras, 2);
}

TEST_F(BatchingTest, OwnMaterialCopyLeavesTheSharedOneAlone) {
    auto renderers = Grid(16);
    Engine::Material* own = renderers[0]->GetMaterial();
    own->SetColor(Engine::Color::Red);
    EXPECT_EQ(renderers[0]->GetMaterial(), own);
    EXPECT_NE(materials[0]->GetColor(), Engine::Color::Red);
    EXPECT_EQ(renderers[8]->SharedMaterial(), materials[0]);
    EXPECT_EQ(RenderOnce().drawCalls, 9);
}

TEST_F(BatchingTest, SubMeshesDrawWithTheirOwnMaterials) {
    auto sliced = std::make_shared<Engine::Mesh>(*cube);
    std::vector<uint32_t> all = sliced->Triangles();
    sliced->SetTriangles(std::vector<uint32_t>(all.begin(), all.begin() + 30), 0);
    sliced->SetTriangles(std::vector<uint32_t>(all.begin() + 30, all.end()), 1);
    auto* renderer = AddMesh(sliced, materials[0], {0, 0, 0});
    auto cutFace = Engine::Material::Create("CutFace", Engine::Color::Red);
    renderer->SetSharedMaterials({materials[0], cutFace});
    const Engine::RenderStats& stats = RenderOnce();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 12);
}

TEST(DrawListTest, TransparentDrawsGoBackToFrontAfterTheOpaqueOnes) {
    auto mesh = Engine::Meshes::Box();
    auto glass = Engine::Material::Create("Transparent", Engine::Color(1, 1, 1, 0.5f));
    auto stone = Engine::Material::Create("Lit", Engine::Color::Gray);
    Engine::DrawList list;
    // Each draw's matrix carries its depth, to read the order back
    for (auto [material, depth] :
         {std::pair{glass, 5.0f}, {stone, 9.0f}, {glass, 20.0f}, {stone, 1.0f}, {glass, 12.0f}})
        list.AddMesh(*mesh, 0, *material, glm::translate(glm::mat4(1.0f), {0, 0, depth}), depth);
    list.Build(Engine::BatchMode::Instanced);
    std::vector<float> order;
    for (const glm::mat4& m : list.Instances()) order.push_back(m[3].z);
    // Opaque instances together, front to back; glass after them, far to near
    EXPECT_EQ(order, (std::vector<float>{1, 9, 20, 12, 5}));
    // A run of the same glass still goes in one call: instances draw in order
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[0].material, stone.get());
    EXPECT_EQ(list.Batches()[0].count, 2u);
    EXPECT_EQ(list.Batches()[1].material, glass.get());
    EXPECT_EQ(list.Batches()[1].count, 3u);

    list.Build(Engine::BatchMode::PerObject);
    EXPECT_EQ(list.Batches().size(), 5u);
}

TEST(FrustumTest, KeepsWhatTouchesTheViewAndDropsTheRest) {
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 50.0f);
    // Looking down GL's -Z, as the camera's view matrix arranges
    Engine::Frustum f = Engine::Frustum::FromViewProjection(projection);
    EXPECT_TRUE(f.Intersects(Engine::Bounds({0, 0, -10}, {1, 1, 1})));
    EXPECT_TRUE(f.Intersects(Engine::Bounds({0, 0, -0.3f}, {1, 1, 1})));
    EXPECT_FALSE(f.Intersects(Engine::Bounds({0, 0, 5}, {1, 1, 1})));
    EXPECT_FALSE(f.Intersects(Engine::Bounds({0, 0, -60}, {1, 1, 1})));
    EXPECT_FALSE(f.Intersects(Engine::Bounds({20, 0, -10}, {1, 1, 1})));
    EXPECT_TRUE(f.Intersects(Engine::Bounds({6.2f, 0, -10}, {1, 1, 1})));
}

}  // namespace
}  // namespace RenderTests
