#include "core/timescale/TrailRendererIgnoreTimeScale.h"

#include "tests/core/timescale/TimeScaleFixture.h"

namespace TimeScaleTests {
namespace {

class FakeTrail : public Engine::Behaviour, public Helpers::ITrailLifetime {
public:
    float time = 0.3f;
    float Time() const override { return time; }
    void SetTime(float seconds) override { time = seconds; }
};

TEST_F(TimeScaleTest, ATrailsLifetimeFollowsTheTimeScaleFromItsOriginalLength) {
    Engine::GameObject* sword = Engine::GameObject::Create("Trail");
    auto* trail = sword->AddComponent<FakeTrail>();
    auto* follower = sword->AddComponent<Helpers::TrailRendererIgnoreTimeScale>();
    manager->StartSlowMotion(Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), false, 0.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(trail->time, 0.15f);
    EXPECT_FLOAT_EQ(follower->OriginalTime(), 0.3f);

    manager->StopSlowMotion();
    RunFrames(70);
    EXPECT_FLOAT_EQ(trail->time, 0.3f);
}

}  // namespace
}  // namespace TimeScaleTests
