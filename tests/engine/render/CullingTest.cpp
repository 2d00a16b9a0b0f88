#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/Rng.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace RenderTests {
namespace {

// Culling may keep what cannot be seen, never drop what can: every test here builds the
// truth from the corners themselves (projected into the view, and nearer than the fog's end)
// and checks the renderer submits at least that. The null backend counts what it would draw
class CullingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        graphics = Engine::Graphics::Create({nullptr, 540, 960, true});
        camera = AddCamera({0, 2, 0}, {10, 0, 0});
        camera->SetFarClipPlane(250.0f);
        auto& look = Engine::RenderSettings::Current();
        look.fog = true;
        look.fogMode = Engine::FogMode::Linear;
        look.fogStartDistance = 10.0f;
        look.fogEndDistance = 90.0f;
    }
    void TearDown() override {
        RenderTest::TearDown();
        graphics.reset();
    }

    // A point on screen and in front of the fog's end
    bool Shows(const glm::vec3& world) const {
        glm::vec4 clip = camera->ViewProjectionMatrix() * glm::vec4(world, 1.0f);
        if (clip.w <= 0.0f) return false;
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        float depth = glm::dot(world - camera->GetTransform()->Position(), camera->GetTransform()->Forward());
        return std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f && ndc.z <= 1.0f && depth < 90.0f;
    }

    const Engine::RenderStats& RenderOnce() {
        graphics->Render();
        return graphics->Stats();
    }

    std::unique_ptr<Engine::Graphics> graphics;
    Engine::Camera* camera = nullptr;
};

TEST_F(CullingTest, NothingWithACornerInViewIsLeftOut) {
    auto material = Engine::Material::Create("Lit", Engine::Color::White);
    auto box = Engine::Meshes::Box();
    Engine::Rng rng(7);
    std::vector<Engine::MeshRenderer*> renderers;
    for (int i = 0; i < 300; ++i) {
        // All round the camera, out past the fog, some of them long enough to reach back into it
        glm::vec3 at(rng.Range(-50.0f, 50.0f), rng.Range(-8.0f, 20.0f), rng.Range(-30.0f, 140.0f));
        glm::vec3 size(rng.Range(0.2f, 4.0f), rng.Range(0.2f, 4.0f), rng.Range(0.2f, i % 10 == 0 ? 60.0f : 4.0f));
        renderers.push_back(AddMesh(box, material, at, {0, rng.Range(0.0f, 90.0f), 0}, size));
    }
    for (int step : {Engine::RenderQuality::Low, Engine::RenderQuality::High, Engine::RenderQuality::Legacy}) {
        graphics->SetQuality(step);
        int shown = 0, culled = 0;
        for (Engine::MeshRenderer* only : renderers) {
            for (Engine::MeshRenderer* r : renderers) r->SetEnabled(r == only);
            const glm::mat4& m = only->GetTransform()->LocalToWorldMatrix();
            bool visible = false;
            for (const glm::vec3& v : box->Vertices()) visible |= Shows(glm::vec3(m * glm::vec4(v, 1.0f)));
            bool drawn = RenderOnce().instances > 0;
            if (visible) {
                EXPECT_TRUE(drawn) << "object at " << m[3].x << ", " << m[3].y << ", " << m[3].z << " at step " << step;
                ++shown;
            }
            if (!drawn) ++culled;
        }
        // The table holds both kinds
        EXPECT_GT(shown, 30);
        EXPECT_GT(culled, 100);
    }
}

TEST_F(CullingTest, AGroundInTilesDrawsTheTilesInView) {
    auto ground = Engine::Meshes::Plane(400.0f, 400.0f, 100);
    size_t total = ground->Triangles(0).size() / 3;
    Engine::Meshes::SplitIntoTiles(*ground, 24.0f);
    ASSERT_GT(ground->SubMeshCount(), 100);
    AddMesh(ground, Engine::Material::Create("Lit", Engine::Color::White), {0, 0, 0});
    // What must be drawn: every tile with a corner in view
    size_t needed = 0;
    for (int s = 0; s < ground->SubMeshCount(); ++s) {
        const auto& t = ground->Triangles(s);
        bool visible = false;
        for (uint32_t i : t) visible |= Shows(ground->Vertices()[i]);
        if (visible) needed += t.size() / 3;
    }
    graphics->SetQuality(Engine::RenderQuality::High);
    int drawn = RenderOnce().triangles;
    EXPECT_GE(size_t(drawn), needed);
    EXPECT_LT(size_t(drawn), total / 4);
    // Neighbouring tiles in view go in one call
    EXPECT_LT(RenderOnce().drawCalls, 12);
    // The old path draws the whole ground, in one call as before it was cut up
    graphics->SetQuality(Engine::RenderQuality::Legacy);
    EXPECT_EQ(size_t(RenderOnce().triangles), total);
    EXPECT_EQ(graphics->Stats().drawCalls, 1);
}

TEST_F(CullingTest, DetailDropsWithDistanceAndNeverBelowAPart) {
    auto tree = Engine::Meshes::Sphere(1.0f, 24, 16);
    Engine::Meshes::BuildLods(*tree, {0.12f, 0.05f});
    ASSERT_EQ(tree->Lods().size(), 2u);
    auto material = Engine::Material::Create("Lit", Engine::Color::White);
    Engine::MeshRenderer* renderer = AddMesh(tree, material, {0, 2, 5});
    graphics->SetQuality(Engine::RenderQuality::High);
    int previous = tree->TriangleCount();
    EXPECT_EQ(RenderOnce().triangles, previous);
    for (float distance : {30.0f, 60.0f, 85.0f}) {
        renderer->GetTransform()->SetPosition({0, 2, distance});
        int triangles = RenderOnce().triangles;
        EXPECT_GT(triangles, 0) << distance;
        EXPECT_LE(triangles, previous) << distance;
        previous = triangles;
    }
    EXPECT_LT(previous, tree->TriangleCount() / 2);
    // Legacy keeps the full mesh at any distance
    graphics->SetQuality(Engine::RenderQuality::Legacy);
    EXPECT_EQ(RenderOnce().triangles, tree->TriangleCount());

    // A figure's coarse versions keep its whole outline: a version that loses the legs (its
    // box shrinks by more than the welding grid) is never drawn in its place
    auto figure = Engine::Meshes::Character();
    Engine::Meshes::BuildLods(*figure, {0.1f, 0.04f}, 0.05f, 1.6f);
    EXPECT_FALSE(figure->Lods().empty());
    for (const Engine::Mesh::Lod& lod : figure->Lods())
        EXPECT_GE(lod.mesh->GetBounds().Size().y, 0.9f * figure->GetBounds().Size().y);
}

}  // namespace
}  // namespace RenderTests
