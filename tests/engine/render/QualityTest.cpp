#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/QualityGovernor.h"
#include "engine/render/RenderQuality.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace RenderTests {
namespace {

using Engine::Color;
namespace Quality = Engine::RenderQuality;

// A tilted box on a fogged ground under the sky: edges at every slant for the smoothing
class QualityPictureTest : public PictureTest {
protected:
    void BuildScene() {
        auto& look = Engine::RenderSettings::Current();
        look.fog = true;
        look.fogEndDistance = 60.0f;
        AddSun({50, -30, 0});
        AddMesh(Engine::Meshes::Plane(200, 200, 20), Engine::Material::Create("Lit", Color(0.3f, 0.6f, 0.3f)),
                {0, 0, 0});
        AddMesh(Engine::Meshes::Box(), Engine::Material::Create("Lit", Color(0.9f, 0.3f, 0.2f)), {0, 1.2f, 6},
                {20, 35, 10}, glm::vec3(1.5f));
        AddCamera({0, 2, 0}, {8, 0, 0});
    }

    Engine::Image DrawAt(int step) {
        graphics->SetQuality(step);
        return Draw();
    }
};

float MeanDifference(const Engine::Image& a, const Engine::Image& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int(a.pixels[i].r) - int(b.pixels[i].r)) + std::abs(int(a.pixels[i].g) - int(b.pixels[i].g)) +
               std::abs(int(a.pixels[i].b) - int(b.pixels[i].b));
    return float(sum / (3.0 * double(a.pixels.size()) * 255.0));
}

TEST_F(QualityPictureTest, EveryStepDrawsTheSameSceneAtFullSizeAndTheSameWayEachTime) {
    BuildScene();
    Engine::Image reference = DrawAt(Quality::Legacy);
    for (int step : {Quality::Low, Quality::Medium, Quality::High, Quality::Legacy}) {
        Engine::Image first = DrawAt(step);
        // A fresh renderer at the same step: the same pixels
        Close();
        ASSERT_TRUE(Open());
        Engine::Image second = DrawAt(step);
        ASSERT_EQ(first.width, kWidth) << step;
        ASSERT_EQ(first.height, kHeight) << step;
        EXPECT_EQ(first.pixels, second.pixels) << "step " << step;
        // Only the edges differ from the old renderer's picture
        EXPECT_LT(MeanDifference(first, reference), 0.03f) << "step " << step;
    }
}

TEST_F(QualityPictureTest, TheOverlayIsDrawnAtTheScreensResolutionWhateverTheScenesScale) {
    BuildScene();
    graphics->SetQuality(Quality::Low);
    ASSERT_LT(graphics->SceneSize().x, kWidth);
    // A one-pixel white column: scaled with the scene it would blur or vanish
    graphics->Overlay().AddQuad(Engine::Rect(31, 0, 1, float(kHeight)), Color::White);
    Engine::Image image = Draw();
    for (int y = 10; y < kHeight; y += 30) {
        Engine::Color32 on = image.At(31, y), beside = image.At(30, y);
        EXPECT_TRUE(on.r == 255 && on.g == 255 && on.b == 255) << y;
        EXPECT_FALSE(beside.r > 250 && beside.g > 250 && beside.b > 250) << y;
    }
}

TEST_F(QualityPictureTest, SmoothingSoftensTheBoxsEdgesAndLeavesFlatAreasAlone) {
    BuildScene();
    Close();
    ASSERT_TRUE(Open(false));
    Engine::Image sharp = DrawAt(Quality::High);
    Close();
    ASSERT_TRUE(Open());
    Engine::Image smooth = DrawAt(Quality::High);
    int changed = 0;
    for (size_t i = 0; i < sharp.pixels.size(); ++i) changed += sharp.pixels[i].r != smooth.pixels[i].r;
    // Some edge pixels, a small share of the picture
    EXPECT_GT(changed, 20);
    EXPECT_LT(changed, int(sharp.pixels.size()) / 10);
}

// Frame times in, steps out: down past the budget, up only after a long run of short frames
TEST(QualityGovernorTest, StepsDownWhenSlowAndBackUpWhenThereIsRoom) {
    Engine::QualityGovernor::Settings s;
    s.window = 10;
    s.settleFrames = 10;
    s.upHoldFrames = 50;
    Engine::QualityGovernor governor(2, s);
    // Frames of this length until the step changes (or the limit)
    auto framesUntilChange = [&](float ms, int limit = 1000) {
        int start = governor.Step(), frames = 0;
        while (governor.Step() == start && frames < limit) {
            governor.AddFrame(ms);
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(framesUntilChange(12.0f, 500), 500);  // in budget at the top: stays
    governor.AddFrame(80.0f);                       // one slow frame moves nothing
    EXPECT_EQ(governor.Step(), 2);
    EXPECT_LE(framesUntilChange(25.0f), 10);  // a slow stretch steps down ...
    EXPECT_EQ(governor.Step(), 1);
    EXPECT_EQ(framesUntilChange(25.0f), 10);        // ... and judges afresh at the new step
    EXPECT_EQ(framesUntilChange(30.0f, 500), 500);  // never below the lowest step
    EXPECT_EQ(governor.Step(), 0);
    int up = framesUntilChange(5.0f);  // room, held for long enough
    EXPECT_GE(up, 50);
    EXPECT_LE(up, 60);
    EXPECT_EQ(governor.Step(), 1);
    EXPECT_EQ(framesUntilChange(12.0f, 500), 500);  // in budget without room: stays
}

TEST(RenderQualityTest, StepsAreNamedAndParsed) {
    EXPECT_EQ(Quality::Parse("low"), Quality::Low);
    EXPECT_EQ(Quality::Parse("legacy"), Quality::Legacy);
    EXPECT_EQ(Quality::Parse("2"), Quality::High);
    for (const char* bad : {"", "ultra", "4", "-1", "1x"}) EXPECT_FALSE(Quality::Parse(bad).has_value()) << bad;
    EXPECT_EQ(Quality::Name(Quality::Default), "high");
}

}  // namespace
}  // namespace RenderTests
