#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/FrameProfiler.h"
#include "engine/render/ScreenOverlay.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace RenderTests {
namespace {

double g_now = 0.0;
double FakeClock() { return g_now; }
void Advance(double ms) { g_now += ms / 1000.0; }

class ProfilerTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        g_now = 100.0;
    }
    Engine::FrameProfiler profiler{&FakeClock};
};

TEST_F(ProfilerTest, SplitsAFrameIntoItsSections) {
    profiler.FrameStarted();
    Advance(1.0);
    profiler.FixedStepEnded();
    Advance(2.0);
    profiler.FixedStepEnded();
    Advance(3.0);
    profiler.RenderStarted();
    Advance(4.0);
    profiler.RenderEnded();
    Advance(0.5);
    profiler.FrameEnded();
    auto last = [&](Engine::FrameSection s) { return profiler.Samples(s).back(); };
    EXPECT_NEAR(last(Engine::FrameSection::FixedSteps), 3.0f, 1e-3f);
    EXPECT_NEAR(last(Engine::FrameSection::Callbacks), 3.0f, 1e-3f);
    EXPECT_NEAR(last(Engine::FrameSection::Render), 4.0f, 1e-3f);
    EXPECT_NEAR(last(Engine::FrameSection::Total), 10.5f, 1e-3f);

    // No fixed step and nothing drawn: all of it is callbacks
    profiler.FrameStarted();
    Advance(2.0);
    profiler.FrameEnded();
    EXPECT_NEAR(last(Engine::FrameSection::FixedSteps), 0.0f, 1e-6f);
    EXPECT_NEAR(last(Engine::FrameSection::Callbacks), 2.0f, 1e-3f);
    EXPECT_NEAR(last(Engine::FrameSection::Render), 0.0f, 1e-6f);
    EXPECT_EQ(profiler.Frames(), 2u);
}

TEST_F(ProfilerTest, PercentilesAreNearestRank) {
    for (int ms = 100; ms >= 1; --ms) {
        profiler.FrameStarted();
        Advance(double(ms));
        profiler.FrameEnded();
    }
    Engine::FrameProfiler::Summary s = profiler.Summarise(Engine::FrameSection::Total);
    EXPECT_EQ(s.frames, 100u);
    EXPECT_NEAR(s.median, 50.0f, 1e-2f);
    EXPECT_NEAR(s.p90, 90.0f, 1e-2f);
    EXPECT_NEAR(s.p99, 99.0f, 1e-2f);
    EXPECT_EQ(profiler.Summarise(Engine::FrameSection::Render).median, 0.0f);
    std::string report = profiler.Report();
    EXPECT_NE(report.find("over 100 frames"), std::string::npos);
    EXPECT_NE(report.find("frame total"), std::string::npos);
    EXPECT_NE(report.find("50.00"), std::string::npos);
    profiler.Reset();
    EXPECT_EQ(profiler.Frames(), 0u);
    EXPECT_EQ(profiler.Summarise(Engine::FrameSection::Total).median, 0.0f);
}

TEST_F(ProfilerTest, ALongRunKeepsOnlyItsWindowOfRecentFrames) {
    Engine::FrameProfiler windowed{&FakeClock, nullptr, 10};
    for (int ms = 1; ms <= 25; ++ms) {
        windowed.FrameStarted();
        Advance(double(ms));
        windowed.FrameEnded();
    }
    EXPECT_EQ(windowed.Frames(), 10u);
    EXPECT_EQ(windowed.FramesRecorded(), 25u);
    std::vector<float> kept = windowed.Samples(Engine::FrameSection::Total);
    ASSERT_EQ(kept.size(), 10u);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_NEAR(kept[i], float(16 + i), 1e-3f) << "oldest first";
    Engine::FrameProfiler::Summary s = windowed.Summarise(Engine::FrameSection::Total);
    EXPECT_EQ(s.frames, 10u);
    EXPECT_NEAR(s.median, 20.0f, 1e-3f);
    EXPECT_NEAR(s.p99, 25.0f, 1e-3f);
    EXPECT_NE(windowed.Report().find("over the last 10 of 25 frames"), std::string::npos);
    windowed.Reset();
    EXPECT_EQ(windowed.Frames(), 0u);
    EXPECT_EQ(windowed.FramesRecorded(), 0u);
}

// Costs a known amount of the fake clock in each callback
class Busy : public Engine::Behaviour {
protected:
    void FixedUpdate() override { Advance(1.0); }
    void Update() override { Advance(5.0); }
};

TEST_F(ProfilerTest, AttachedToTheLoopItTimesEveryFrame) {
    Engine::FrameLoop loop;
    Engine::GameObject::Create("Busy")->AddComponent<Busy>();
    loop.AddHook(Engine::FrameStage::PhysicsStep, [] { Advance(0.5); });
    profiler.Attach(loop);
    loop.AddHook(Engine::FrameStage::Render, [this] { profiler.MeasureRender([] { Advance(7.0); }); });
    loop.Run(30);
    EXPECT_EQ(profiler.Frames(), 30u);
    // 1/60 s frames against 0.02 s steps: most frames take one step, some none
    Engine::FrameProfiler::Summary fixed = profiler.Summarise(Engine::FrameSection::FixedSteps);
    EXPECT_NEAR(fixed.median, 1.5f, 1e-3f);
    EXPECT_NEAR(profiler.Summarise(Engine::FrameSection::Callbacks).median, 5.0f, 1e-3f);
    EXPECT_NEAR(profiler.Summarise(Engine::FrameSection::Render).p99, 7.0f, 1e-3f);
    EXPECT_NEAR(profiler.Summarise(Engine::FrameSection::Total).median, 13.5f, 1e-3f);
}

TEST_F(ProfilerTest, OverlayDrawsInsideTheScreen) {
    for (int i = 0; i < 150; ++i) {
        profiler.FrameStarted();
        Advance(i % 10 == 0 ? 25.0 : 10.0);
        profiler.FrameEnded();
    }
    Engine::ScreenOverlay overlay;
    profiler.DrawOverlay(overlay, 540, 960);
    EXPECT_FALSE(overlay.Empty());
    Engine::DrawList list;
    overlay.Fill(list);
    for (const Engine::DynamicVertex& v : list.DynamicVertices()) {
        EXPECT_GE(v.position.x, 0.0f);
        EXPECT_LE(v.position.x, 540.0f);
        EXPECT_GE(v.position.y, 700.0f);
        EXPECT_LE(v.position.y, 960.0f);
    }
}

}  // namespace
}  // namespace RenderTests
