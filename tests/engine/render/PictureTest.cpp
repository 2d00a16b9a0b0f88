#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/StbImageRead.h"

namespace RenderTests {
namespace {

using Engine::Color;

Engine::Camera* BlackCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetEulerAngles(euler);
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Black);
    return camera;
}

TEST_F(PictureTest, FogThickensTowardsTheHorizon) {
    auto& settings = Engine::RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = Color(0.9f, 0.3f, 0.9f);
    settings.fogStartDistance = 2.0f;
    settings.fogEndDistance = 60.0f;
    AddSun({50, 0, 0});
    AddMesh(Engine::Meshes::Plane(400, 400), Engine::Material::Create("Unlit", Color(0.1f, 0.6f, 0.1f)), {0, 0, 0});
    Engine::Camera* camera = BlackCamera({0, 2, 0}, {5, 0, 0});
    Engine::Image image = Draw();
    // The ground's colour at a distance ahead, red creeping in with the fog
    auto rowAt = [&](float distance) { return kHeight - 1 - int(camera->WorldToScreenPoint({0, 0, distance}).y); };
    auto fogginess = [&](float distance) {
        Color c = image.Average(0, rowAt(distance), kWidth, 1);
        return c.r - c.g;
    };
    float nearGround = fogginess(4.0f), middle = fogginess(25.0f), farGround = fogginess(80.0f);
    EXPECT_LT(nearGround, -0.4f);
    EXPECT_LT(nearGround, middle);
    EXPECT_LT(middle, farGround);
    EXPECT_GT(farGround, 0.5f);

    settings.fog = false;
    Engine::Image clear = Draw();
    Color far = clear.Average(0, rowAt(80.0f), kWidth, 1);
    EXPECT_NEAR(far.g, 0.6f, 0.02f);
    EXPECT_NEAR(far.r, 0.1f, 0.02f);
}

TEST_F(PictureTest, FaceTurnedToTheSunIsBrighterThanOneTurnedAway) {
    auto& settings = Engine::RenderSettings::Current();
    settings.ambientMode = Engine::AmbientMode::Flat;
    settings.ambientSkyColor = Color(0.2f, 0.2f, 0.2f);
    // The light comes from the left: the -X face is lit, +X faces away
    AddSun({0, 90, 0});
    AddMesh(Engine::Meshes::Box(), Engine::Material::Create("Lit", Color::White), {0, 0, 4}, {0, 45, 0});
    BlackCamera({0, 0, 0});
    Engine::Image image = Draw();
    Color left = image.Average(kWidth / 2 - 14, kHeight / 2 - 4, 8, 8);
    Color right = image.Average(kWidth / 2 + 6, kHeight / 2 - 4, 8, 8);
    EXPECT_GT(Luminance(left), 0.8f);
    EXPECT_NEAR(Luminance(right), 0.2f, 0.05f);
}

TEST_F(PictureTest, TrailFollowsAMovingPointAndFadesBehindIt) {
    BlackCamera({0, 0, -10});
    Engine::GameObject* tip = Engine::GameObject::Create("Tip");
    auto* trail = tip->AddComponent<Engine::TrailRenderer>();
    trail->SetSharedMaterial(Engine::Material::Create("Unlit", Color::White));
    trail->SetWidthMultiplier(0.5f);
    trail->SetTime(0.5f);
    // Left to right across the view in 0.3 s
    for (int i = 0; i <= 18; ++i) {
        tip->GetTransform()->SetPosition({-3.0f + float(i) * 0.25f, 0, 0});
        Frame(1.0f / 60.0f);
    }
    Engine::Image image = Draw();
    Engine::Camera* camera = Engine::Camera::AllCameras()[0];
    auto brightnessAt = [&](glm::vec3 world) {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return Luminance(image.Average(int(s.x) - 1, kHeight - 1 - int(s.y) - 1, 3, 3));
    };
    for (float x : {-2.5f, -1.0f, 0.5f, 1.4f}) EXPECT_GT(brightnessAt({x, 0, 0}), 0.9f) << x;
    EXPECT_LT(brightnessAt({-3.6f, 0, 0}), 0.05f);
    EXPECT_LT(brightnessAt({2.2f, 0, 0}), 0.05f);
    EXPECT_LT(brightnessAt({0, 1.0f, 0}), 0.05f);
    // Once the point stops, the trail shrinks away behind it
    for (int i = 0; i < 40; ++i) Frame(1.0f / 60.0f);
    image = Draw();
    EXPECT_LT(brightnessAt({-1.0f, 0, 0}), 0.05f);
}

// Darkens towards the edges through the engine's vignette shader
class Vignette : public Engine::ImageEffect {
public:
    Vignette() : m_material(std::make_shared<Engine::Material>("Vignette")) {}
    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) override {
        m_material->SetColor("_Color", Color(0.6f, 0.0f, 0.0f, 1.0f));
        m_material->SetFloat("_Falloff", 1.0f);
        m_material->SetVector("_Aspect", glm::vec4(float(source.Width()) / float(source.Height()), 1, 0, 0));
        ++calls;
        Engine::Graphics::Blit(source, destination, m_material.get());
    }
    int calls = 0;

private:
    std::shared_ptr<Engine::Material> m_material;
};

TEST_F(PictureTest, VignetteDarkensTheEdgesAndLeavesTheCentre) {
    Engine::Camera* camera = BlackCamera({0, 0, 0});
    camera->SetBackgroundColor(Color(0.9f, 0.9f, 0.9f));
    Engine::Image plain = Draw();
    auto* vignette = camera->GetGameObject()->AddComponent<Vignette>();
    Engine::Image tinted = Draw();
    EXPECT_EQ(vignette->calls, 1);
    const int corners[4][2] = {{0, 0}, {kWidth - 6, 0}, {0, kHeight - 6}, {kWidth - 6, kHeight - 6}};
    for (const auto& c : corners) {
        Color before = plain.Average(c[0], c[1], 6, 6), after = tinted.Average(c[0], c[1], 6, 6);
        EXPECT_LT(Luminance(after), Luminance(before) - 0.4f);
        EXPECT_GT(after.r, after.g + 0.2f);
    }
    Color centre = tinted.Average(kWidth / 2 - 4, kHeight / 2 - 4, 8, 8);
    EXPECT_NEAR(Luminance(centre), 0.9f, 0.01f);
    // The sides darken too, less than the corners
    float side = Luminance(tinted.Average(0, kHeight / 2 - 4, 4, 8));
    EXPECT_LT(side, 0.85f);
    EXPECT_GT(side, Luminance(tinted.Average(0, 0, 6, 6)));

    vignette->SetEnabled(false);
    EXPECT_NEAR(Luminance(Draw().Average(0, 0, 6, 6)), 0.9f, 0.01f);
}

TEST_F(PictureTest, SkyFillsWhatNothingCovers) {
    auto sky = std::make_shared<Engine::Material>("Skybox");
    sky->SetColor("_SkyColor", Color(0.0f, 0.0f, 1.0f));
    sky->SetColor("_HorizonColor", Color(1.0f, 1.0f, 1.0f));
    sky->SetColor("_GroundColor", Color(0.0f, 0.0f, 0.0f));
    Engine::RenderSettings::Current().skybox = sky;
    AddCamera({0, 0, 0}, {0, 0, 0});
    AddMesh(Engine::Meshes::Box(), Engine::Material::Create("Unlit", Color::Green), {0, 0, 3}, {}, glm::vec3(0.5f));
    Engine::Image image = Draw();
    Color top = image.Average(0, 0, kWidth, 3), horizon = image.Average(0, kHeight / 2 - 1, 8, 2);
    EXPECT_GT(top.b, top.r + 0.2f);
    EXPECT_GT(horizon.r, 0.9f);
    EXPECT_NEAR(image.Average(kWidth / 2 - 2, kHeight / 2 - 2, 4, 4).g, 1.0f, 0.01f);
    EXPECT_LT(Luminance(image.Average(0, kHeight - 3, kWidth, 3)), 0.3f);
}

TEST_F(PictureTest, InstancedAndOneCallPerObjectDrawTheSamePicture) {
    AddSun({40, 30, 0});
    auto cube = Engine::Meshes::Box();
    std::vector<std::shared_ptr<Engine::Material>> materials = {Engine::Material::Create("Lit", Color::Red),
                                                                Engine::Material::Create("Lit",
                                                                                         Color(0.2f, 0.8f, 0.3f))};
    for (int i = 0; i < 30; ++i)
        AddMesh(cube, materials[size_t(i % 2)], {float(i % 5) - 2.0f, float(i / 5) * 0.8f - 2.0f, 8.0f + float(i % 3)},
                {float(i) * 7.0f, float(i) * 13.0f, 0}, glm::vec3(0.5f));
    BlackCamera({0, 0, 0});
    Engine::Image instanced = Draw();
    EXPECT_EQ(graphics->Stats().drawCalls, 2);
    graphics->SetBatchMode(Engine::BatchMode::PerObject);
    Engine::Image single = Draw();
    EXPECT_EQ(graphics->Stats().drawCalls, 30);
    int differing = 0;
    for (size_t i = 0; i < instanced.pixels.size(); ++i) differing += instanced.pixels[i] == single.pixels[i] ? 0 : 1;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(Luminance(instanced.Average(0, 0, kWidth, kHeight)), 0.05f);
}

TEST_F(PictureTest, ParticlesGlowWhereTheyAre) {
    BlackCamera({0, 0, -5});
    Engine::GameObject* go = Engine::GameObject::Create("Sparks");
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->SetShape(Engine::ParticleShape::Sphere, 0.0f);
    ps->SetStartSpeed(0.0f);
    ps->SetStartSize(1.0f);
    ps->SetStartColor(Engine::Gradient::Solid(Color(1.0f, 0.5f, 0.1f)));
    ps->Emit(3);
    Engine::Image image = Draw();
    Color centre = image.Average(kWidth / 2 - 2, kHeight / 2 - 2, 4, 4);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_GT(centre.r, centre.b + 0.5f);
    EXPECT_LT(Luminance(image.Average(0, 0, 6, 6)), 0.01f);
}

TEST_F(PictureTest, HigherCameraDrawsOverTheLowerOne) {
    Engine::Camera* world = BlackCamera({0, 0, 0});
    world->SetBackgroundColor(Color::Blue);
    Engine::Camera* overlay = AddCamera({0, 0, -3});
    overlay->SetDepth(1.0f);
    overlay->SetClearFlags(Engine::CameraClearFlags::Depth);
    overlay->GetGameObject()->SetLayer(5);
    overlay->SetCullingMask(1u << 5);
    world->SetCullingMask(~(1u << 5));
    auto* near = AddMesh(Engine::Meshes::Box(), Engine::Material::Create("Unlit", Color::Red), {0, 0, 0});
    near->GetGameObject()->SetLayer(5);
    Engine::Image image = Draw();
    EXPECT_NEAR(image.Average(kWidth / 2, kHeight / 2, 2, 2).r, 1.0f, 0.01f);
    EXPECT_NEAR(image.Average(0, 0, 2, 2).b, 1.0f, 0.01f);
}

TEST_F(PictureTest, ScreenshotIsAnOpaquePng) {
    Engine::Camera* camera = BlackCamera({0, 0, 0});
    camera->SetBackgroundColor(Color(0.2f, 0.4f, 0.6f));
    // Something half transparent in front, so the frame itself holds alpha below 1
    AddMesh(Engine::Meshes::Box(), Engine::Material::Create("Unlit/Transparent", Color(1, 1, 1, 0.3f)), {0, 0, 2});
    // The process id keeps runs of other builds at the same time apart
    std::string path =
        (std::filesystem::temp_directory_path() / ("render_test_shot_" + std::to_string(getpid()) + ".png")).string();
    graphics->ScheduleScreenshot(path, 2);
    graphics->Render();
    EXPECT_FALSE(graphics->ScreenshotResult().has_value());
    graphics->Render();
    ASSERT_EQ(graphics->ScreenshotResult(), std::optional<bool>(true));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    bool opaque = true;
    for (int i = 0; i < w * h; ++i) opaque = opaque && data[i * 4 + 3] == 255;
    EXPECT_TRUE(opaque);
    // Row 0 of the file is the top of the picture
    EXPECT_NEAR(data[2], 153, 2);
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST(NullPictureTest, NullRendererHasNoPixelsToSave) {
    auto graphics = Engine::Graphics::Create({nullptr, 32, 32, true});
    Engine::LogCapture log;
    graphics->Render();
    EXPECT_FALSE(graphics->Capture().has_value());
    EXPECT_FALSE(graphics->SaveScreenshot("never.png"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "null renderer"));
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
}  // namespace RenderTests
