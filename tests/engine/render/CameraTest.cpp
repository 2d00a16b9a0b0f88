#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace RenderTests {
namespace {

class CameraTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Input::SetScreenSize(540, 960);
    }
};

TEST_F(CameraTest, PointAheadProjectsToTheCentreAtItsDistance) {
    Engine::Camera* camera = AddCamera({1, 2, 3}, {0, 90, 0});
    glm::vec3 screen = camera->WorldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(screen.x, 270.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 480.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndRightIsRight) {
    Engine::Camera* camera = AddCamera({0, 0, 0});
    camera->SetFieldOfView(90.0f);
    // At 45 degrees up the point sits on the top edge; +X is to the right of the screen
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 5}).y, 960.0f, 1e-2f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 5}).x, 270.0f);
    EXPECT_NEAR(camera->WorldToViewportPoint({0, -5, 5}).y, 0.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
    Engine::Camera* camera = AddCamera({2, 1.5f, -4}, {12, -30, 5});
    camera->SetFieldOfView(55.0f);
    const glm::vec3 points[] = {{0, 0, 6}, {-3, 2, 10}, {4, -1, 1.5f}, {2, 1.5f, 30}};
    for (const glm::vec3& p : points) {
        glm::vec3 screen = camera->WorldToScreenPoint(p);
        glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
        glm::vec3 viewport = camera->WorldToViewportPoint(p);
        EXPECT_NEAR(glm::distance(camera->ViewportToWorldPoint(viewport), p), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughWhatIsDrawnThere) {
    Engine::Camera* camera = AddCamera({0, 1, -2}, {20, 15, 0});
    const glm::vec2 pixels[] = {{270, 480}, {0, 0}, {540, 960}, {100, 700}};
    for (const glm::vec2& pixel : pixels) {
        Engine::Ray ray = camera->ScreenPointToRay(pixel);
        glm::vec3 target = camera->ScreenToWorldPoint({pixel, 25.0f});
        glm::vec3 toTarget = target - ray.Origin();
        float along = glm::dot(toTarget, ray.Direction());
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR(glm::length(toTarget - ray.Direction() * along), 0.0f, 1e-3f);
        // The ray starts on the near plane
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.Origin()).z, camera->NearClipPlane(), 1e-4f);
    }
}

TEST_F(CameraTest, AspectComesFromTheTargetTexture) {
    Engine::Camera* camera = AddCamera({0, 0, 0});
    EXPECT_NEAR(camera->Aspect(), 540.0f / 960.0f, 1e-6f);
    camera->SetTargetTexture(std::make_shared<Engine::RenderTexture>(200, 100, true));
    EXPECT_EQ(camera->PixelWidth(), 200);
    EXPECT_NEAR(camera->Aspect(), 2.0f, 1e-6f);
}

TEST_F(CameraTest, CamerasListInDepthOrderAndMainIsTheTaggedOne) {
    Engine::Camera* ui = AddCamera({0, 0, 0}, {}, "UI");
    ui->SetDepth(5.0f);
    Engine::Camera* world = AddCamera({0, 0, 0}, {}, "World");
    world->SetDepth(-1.0f);
    Engine::Camera* second = AddCamera({0, 0, 0}, {}, "Second");
    second->SetDepth(-1.0f);
    EXPECT_EQ(Engine::Camera::AllCameras(), (std::vector<Engine::Camera*>{world, second, ui}));
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    second->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Engine::Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Engine::Camera::AllCameras(), (std::vector<Engine::Camera*>{world, ui}));
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    ui->GetGameObject()->SetActive(false);
    EXPECT_EQ(Engine::Camera::AllCameras(), (std::vector<Engine::Camera*>{world}));
}

TEST_F(CameraTest, TheSunIsTheBrightestActiveLight) {
    EXPECT_EQ(Engine::Light::Sun(), nullptr);
    Engine::Light* dim = AddSun({50, 0, 0}, 0.5f);
    Engine::Light* bright = AddSun({30, 0, 0}, 1.2f);
    EXPECT_EQ(Engine::Light::Sun(), bright);
    bright->SetEnabled(false);
    EXPECT_EQ(Engine::Light::Sun(), dim);
    EXPECT_NEAR(dim->Direction().y, -std::sin(glm::radians(50.0f)), 1e-5f);
}

// The lens guard keeps what moves about the world out of the picture once it comes within the
// guard of the camera; what the camera carries and the level's wide scenery stay drawn
TEST_F(CameraTest, TheLensGuardKeepsSmallThingsNearTheCameraOutOfThePicture) {
    Engine::Camera* camera = AddCamera({0, 1.6f, 0});
    auto material = Engine::Material::Create("Lit", Engine::Color::White);
    const struct {
        const char* name;
        glm::vec3 position;
        glm::vec3 size;
        bool carried;
        bool keptOut;
    } cases[] = {
        {"a coin just in front", {0, 1.5f, 0.4f}, glm::vec3(0.3f), false, true},
        {"a piece beside the lens", {0.5f, 1.6f, 0}, glm::vec3(0.3f), false, true},
        {"a coin further on", {0, 1.5f, 1.2f}, glm::vec3(0.3f), false, false},
        {"the sword the camera carries", {0.2f, 1.4f, 0.5f}, glm::vec3(0.1f, 0.1f, 1.0f), true, false},
        {"the ground under the camera", {0, -0.5f, 0}, glm::vec3(40.0f, 1.0f, 40.0f), false, false},
        {"a gateway run through: its box holds the camera, its faces are far off",
         {0, 1.6f, 0.2f},
         glm::vec3(3.0f),
         false,
         false},
    };
    for (float guard : {0.6f, 0.0f}) {
        camera->SetLensGuard(guard);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (guard > 0 ? "" : ", no guard"));
            Engine::MeshRenderer* mesh = AddMesh(Engine::Meshes::Box(c.size), material, c.position);
            if (c.carried) mesh->GetTransform()->SetParent(camera->GetTransform(), true);
            EXPECT_EQ(camera->KeepsOutOfLens(*mesh), c.keptOut && guard > 0.0f);
            Engine::Object::Destroy(mesh->GetGameObject());
            Engine::World::EndFrame();
        }
    }
}

// Particles fade out one by one as they near the guard and are gone inside it, never the
// whole effect at once
TEST_F(CameraTest, ParticlesFadeOutAsTheyNearTheLensGuard) {
    Engine::Camera* camera = AddCamera({0, 0, 0});
    camera->SetLensGuard(0.5f);
    Engine::GameObject* go = Engine::GameObject::Create("Sparks");
    auto* sparks = go->AddComponent<Engine::ParticleSystem>();
    sparks->SetPlayOnAwake(false);
    sparks->SetRateOverTime(0.0f);
    sparks->SetStartSpeed(0.0f);
    sparks->SetStartSize(0.1f);
    sparks->SetStartLifetime(10.0f);
    sparks->SetShape(Engine::ParticleShape::Sphere, 0.0f);
    sparks->SetSimulationSpace(Engine::ParticleSpace::World);
    auto alphasAt = [&](float depth) {
        go->GetTransform()->SetPosition({0, 0, depth});
        sparks->Clear();
        sparks->Emit(1);
        Engine::DrawList list;
        sparks->Submit(Engine::CameraView::From(*camera, 540, 960), list);
        return list.DynamicVertices().empty() ? -1.0f : float(list.DynamicVertices()[0].color.a) / 255.0f;
    };
    EXPECT_EQ(alphasAt(0.4f), -1.0f);          // inside the guard: not drawn
    EXPECT_NEAR(alphasAt(0.8f), 0.5f, 0.02f);  // half way through the fade
    EXPECT_NEAR(alphasAt(3.0f), 1.0f, 0.01f);  // beyond it: as it is
}

}  // namespace
}  // namespace RenderTests
