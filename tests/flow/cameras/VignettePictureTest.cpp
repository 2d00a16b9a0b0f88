#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/config/VignetteConfig.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/Routine.h"
#include "flow/cameras/Vignette.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace CameraTests {
namespace {

using Engine::Color;
using RenderTests::Luminance;

// The off-screen picture fixture with the frame loop's routines, which the pulse runs on
class VignettePictureTest : public RenderTests::PictureTest {
protected:
    void SetUp() override {
        Engine::Routines::Reset();
        PictureTest::SetUp();
        loop = std::make_unique<Engine::FrameLoop>();
    }
    void TearDown() override {
        Engine::Routines::Reset();
        PictureTest::TearDown();
        loop.reset();
    }

    std::unique_ptr<Engine::FrameLoop> loop;
};

float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(VignettePictureTest, APlayingPulseTintsTheEdgesTowardsItsColourAndLeavesTheCentre) {
    Engine::Camera* camera = AddCamera({0, 0, 0});
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f));
    AddMesh(Engine::Meshes::Box(), Engine::Material::Create("Unlit", Color(0.1f, 0.8f, 0.2f)), {0, 0, 4});
    auto* vignette = camera->GetGameObject()->AddComponent<Game::Components::Vignette>();
    auto pulse = std::make_shared<Data::Configs::VignetteConfig>();
    pulse->color = Color(0.0f, 0.2f, 1.0f);
    pulse->duration = 0.8f;
    pulse->stayAfterPlaying = false;
    vignette->Init(pulse, pulse, pulse);

    Engine::Image plain = Draw();  // the effect is off until it plays
    vignette->PlayEffect(Game::Components::VignetteEffectType::Damage);
    for (int i = 0; i < 24; ++i) loop->RunFrame();  // the peak, half way through
    ASSERT_NEAR(vignette->Falloff(), 1.0f, 0.01f);
    Engine::Image tinted = Draw();

    const int corners[4][2] = {{0, 0}, {kWidth - 6, 0}, {0, kHeight - 6}, {kWidth - 6, kHeight - 6}};
    for (const auto& c : corners) {
        Color before = plain.Average(c[0], c[1], 6, 6), after = tinted.Average(c[0], c[1], 6, 6);
        EXPECT_NEAR(before.r, 0.5f, 0.02f);
        EXPECT_LT(Distance(after, pulse->color), Distance(before, pulse->color) - 0.6f);
        EXPECT_GT(after.b, after.r + 0.5f);
    }
    Color centreBefore = plain.Average(kWidth / 2 - 4, kHeight / 2 - 4, 8, 8);
    Color centreAfter = tinted.Average(kWidth / 2 - 4, kHeight / 2 - 4, 8, 8);
    EXPECT_NEAR(centreBefore.g, 0.8f, 0.02f);
    EXPECT_LT(Distance(centreAfter, centreBefore), 0.02f);
    EXPECT_NEAR(Luminance(centreAfter), Luminance(centreBefore), 0.01f);

    // Once the pulse is over the picture is as it was
    for (int i = 0; i < 25; ++i) loop->RunFrame();
    ASSERT_FALSE(vignette->Enabled());
    Engine::Image after = Draw();
    for (const auto& c : corners)
        EXPECT_LT(Distance(after.Average(c[0], c[1], 6, 6), plain.Average(c[0], c[1], 6, 6)), 0.01f);
}

}  // namespace
}  // namespace CameraTests
