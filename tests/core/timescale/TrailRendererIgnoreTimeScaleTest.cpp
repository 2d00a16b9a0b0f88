#include "core/timescale/TrailRendererIgnoreTimeScale.h"

#include "engine/platform/Log.h"
#include "engine/render/TrailRenderer.h"
#include "tests/core/timescale/TimeScaleFixture.h"

namespace TimeScaleTests {
namespace {

TEST_F(TimeScaleTest, ATrailsLifetimeFollowsTheTimeScaleFromItsOriginalLength) {
    Engine::GameObject* sword = Engine::GameObject::Create("Trail");
    auto* trail = sword->AddComponent<Engine::TrailRenderer>();
    trail->SetTime(0.3f);
    auto* follower = sword->AddComponent<Helpers::TrailRendererIgnoreTimeScale>();
    manager->StartSlowMotion(Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), false, 0.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(trail->Time(), 0.15f);
    EXPECT_FLOAT_EQ(follower->OriginalTime(), 0.3f);

    manager->StopSlowMotion();
    RunFrames(70);
    EXPECT_FLOAT_EQ(trail->Time(), 0.3f);
}

TEST_F(TimeScaleTest, WithoutATrailTheFollowerWarnsAndDoesNothing) {
    Engine::LogCapture log;
    Engine::GameObject::Create("Bare")->AddComponent<Helpers::TrailRendererIgnoreTimeScale>();
    RunFrames(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no trail"));
}

}  // namespace
}  // namespace TimeScaleTests
