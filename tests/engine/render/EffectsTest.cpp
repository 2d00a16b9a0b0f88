#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/DataReport.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace RenderTests {
namespace {

class ParticleTest : public RenderTest {
protected:
    Engine::ParticleSystem* AddEffect(bool playOnAwake = false) {
        Engine::GameObject* go = Engine::GameObject::Create("Effect");
        // Set up before it wakes, as a template would
        Engine::World::ConstructionScope scope;
        auto* ps = go->AddComponent<Engine::ParticleSystem>();
        ps->SetPlayOnAwake(playOnAwake);
        ps->SetRateOverTime(0.0f);
        ps->SetStartLifetime(1.0f);
        ps->SetStartSpeed(2.0f);
        return ps;
    }
};

TEST_F(ParticleTest, BurstLivesItsLifetimeThenTheEffectIsNoLongerAlive) {
    Engine::ParticleSystem* ps = AddEffect();
    ps->SetLooping(false);
    ps->SetDuration(0.5f);
    ps->SetBursts({{0.0f, 20.0f}, {0.25f, 5.0f}});
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 20);
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 25);
    ps->Simulate(0.3f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.8f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, LoopingRepeatsItsBurstsAndSteadyRateKeepsCount) {
    Engine::ParticleSystem* ps = AddEffect();
    ps->SetDuration(1.0f);
    ps->SetStartLifetime(10.0f);
    ps->SetBursts({{0.0f, 3.0f}});
    ps->SetRateOverTime(10.0f);
    ps->Play();
    for (int i = 0; i < 250; ++i) ps->Simulate(0.01f);
    // Three cycles began (at 0, 1 and 2 s) and 2.5 s of steady emission went by
    EXPECT_EQ(ps->ParticleCount(), 3 * 3 + 25);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_NEAR(ps->Time(), 0.5f, 1e-3f);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenEnabledAndStopCanClear) {
    Engine::ParticleSystem* ps = AddEffect(true);
    ps->SetBursts({{0.0f, 4.0f}});
    EXPECT_TRUE(ps->IsPlaying());
    Frame();
    EXPECT_EQ(ps->ParticleCount(), 4);
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());
    ps->Emit(2);
    EXPECT_EQ(ps->ParticleCount(), 6);
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, GravityDragAndTheParticleCapShapeTheMotion) {
    Engine::ParticleSystem* ps = AddEffect();
    ps->SetShape(Engine::ParticleShape::Cone, 0.0f, 0.0f);
    ps->SetGravityModifier(1.0f);
    ps->SetMaxParticles(3);
    ps->Emit(5);
    ASSERT_EQ(ps->ParticleCount(), 3);
    EXPECT_NEAR(ps->Particles()[0].velocity.z, 2.0f, 1e-5f);
    for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
    const auto& p = ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
    EXPECT_LT(p.position.y, -1.0f);

    ps->Clear();
    ps->SetGravityModifier(0.0f);
    ps->SetDrag(1.0f);
    ps->Emit(1);
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->Particles()[0].velocity.z, 1.0f, 1e-4f);
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheirObjectWorldOnesStayBehind) {
    Engine::ParticleSystem* local = AddEffect();
    Engine::ParticleSystem* world = AddEffect();
    world->SetSimulationSpace(Engine::ParticleSpace::World);
    for (auto* ps : {local, world}) {
        ps->SetShape(Engine::ParticleShape::Sphere, 0.0f);
        ps->SetStartSpeed(0.0f);
        ps->Emit(1);
        ps->GetTransform()->SetPosition({5, 0, 0});
    }
    EXPECT_NEAR(local->WorldBounds().center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(world->WorldBounds().center.x, 0.0f, 1e-5f);
}

class TrailTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Tip");
        trail = go->AddComponent<Engine::TrailRenderer>();
        trail->SetTime(0.5f);
        trail->SetMinVertexDistance(0.1f);
    }
    void MoveTo(glm::vec3 p, float dt = 0.1f) {
        trail->GetTransform()->SetPosition(p);
        Frame(dt);
    }
    Engine::TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, DropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    for (int i = 0; i <= 4; ++i) MoveTo({float(i), 0, 0});
    // One point per step, the last of them following the object
    EXPECT_EQ(trail->PositionCount(), 6);
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), glm::vec3(4, 0, 0));
    MoveTo({4.05f, 0, 0});
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), glm::vec3(4.05f, 0, 0));
    // Standing still, the old points fade one by one
    for (int i = 0; i < 6; ++i) MoveTo({4.05f, 0, 0});
    EXPECT_LE(trail->PositionCount(), 3);
    EXPECT_GE(trail->GetPosition(0).x, 4.0f);
}

TEST_F(TrailTest, StopsFollowingWhenNotEmittingAndStartsAfreshWhenReenabled) {
    for (int i = 0; i < 3; ++i) MoveTo({0, float(i), 0});
    trail->SetEmitting(false);
    MoveTo({0, 10, 0});
    for (int k = 0; k < trail->PositionCount(); ++k) EXPECT_LE(trail->GetPosition(k).y, 2.0f);
    for (int i = 0; i < 8; ++i) MoveTo({0, 10, 0});
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->SetEmitting(true);
    trail->SetEnabled(false);
    trail->SetEnabled(true);
    MoveTo({0, 20, 0});
    EXPECT_EQ(trail->GetPosition(0), glm::vec3(0, 20, 0));
}

TEST_F(TrailTest, WidthFollowsItsCurveTimesTheMultiplier) {
    trail->SetWidthMultiplier(0.4f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.7f), 0.4f);
    trail->SetWidthCurve(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_NEAR(trail->WidthAt(0.25f), 0.3f, 1e-5f);
    EXPECT_NEAR(trail->WidthAt(1.0f), 0.0f, 1e-6f);
}

// A blade's trail: the width along the blade, a soft edge, a fade with age and a minimum speed
class BladeTrailTest : public TrailTest {
protected:
    void SetUp() override {
        TrailTest::SetUp();
        trail->SetTime(0.2f);
        trail->SetMinVertexDistance(0.05f);
        trail->SetWidthMultiplier(0.3f);
        trail->SetAlignment(Engine::TrailAlignment::ObjectForward);
        trail->SetSoftEdge(true);
        trail->SetFadeOverLifetime(true);
        trail->SetMinSpeed(1.5f);
    }
    // The tip of a blade 1.4 m long turning about the origin, pointing outwards
    void PlaceOnArc(float angle) {
        Engine::Transform* t = trail->GetTransform();
        t->SetPosition(glm::vec3(std::sin(angle), std::cos(angle), 0.0f) * 1.4f + glm::vec3(0, 0, 2));
        t->SetRotation(Engine::Math::LookRotation(glm::vec3(std::sin(angle), std::cos(angle), 0.0f),
                                                  glm::vec3(0, 0, -1)));
    }
    Engine::TrailRenderer::Ribbon Ribbon() const { return trail->BuildRibbon({0, 0, -3}, {1, 0, 0}); }
};

TEST_F(BladeTrailTest, ABladeAtRestOrBarelyMovingDrawsNoTrail) {
    for (int i = 0; i < 30; ++i) MoveTo({0, 1.4f, 2}, 1.0f / 60.0f);
    EXPECT_TRUE(Ribbon().indices.empty());
    // Half a metre a second: a hand drifting, not a swing
    for (int i = 0; i < 30; ++i) MoveTo({0.5f * float(i) / 60.0f, 1.4f, 2}, 1.0f / 60.0f);
    EXPECT_GT(trail->PositionCount(), 2);
    EXPECT_TRUE(Ribbon().indices.empty());
}

TEST_F(BladeTrailTest, ASwingDrawsOneContinuousSmoothRibbonAcrossTheBlade) {
    // Eight radians a second: the tip moves 0.19 m a frame, far more than the point spacing
    for (int i = 0; i <= 8; ++i) {
        PlaceOnArc(-0.6f + 8.0f * float(i) / 60.0f);
        Frame(1.0f / 60.0f);
    }
    Engine::TrailRenderer::Ribbon ribbon = Ribbon();
    ASSERT_EQ(ribbon.columns, 3);
    const int rows = ribbon.Rows();
    ASSERT_GE(rows, 3 * (trail->PositionCount() - 1));
    // Every row joins the next by two quads: one strip, no gaps
    EXPECT_EQ(ribbon.indices.size(), size_t(rows - 1) * 2 * 6);
    float longest = 0.0f, sharpest = 0.0f;
    for (int row = 0; row + 1 < rows; ++row) {
        glm::vec3 a = ribbon.positions[size_t(row * 3 + 1)], b = ribbon.positions[size_t(row * 3 + 4)];
        longest = std::max(longest, glm::distance(a, b));
        if (row + 2 < rows) {
            glm::vec3 c = ribbon.positions[size_t(row * 3 + 7)];
            float turn = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(b - a), glm::normalize(c - b)),
                                                           -1.0f, 1.0f)));
            sharpest = std::max(sharpest, turn);
        }
        // The width runs along the blade (out from the centre of the turn), not across the view
        glm::vec3 across = glm::normalize(ribbon.positions[size_t(row * 3 + 2)] - ribbon.positions[size_t(row * 3)]);
        glm::vec3 outwards = glm::normalize(glm::vec3(a.x, a.y, 0.0f));
        EXPECT_GT(glm::dot(across, outwards), 0.99f) << row;
        // Soft at both edges, seen in the middle
        EXPECT_EQ(ribbon.colors[size_t(row * 3)].a, 0.0f);
        EXPECT_EQ(ribbon.colors[size_t(row * 3 + 2)].a, 0.0f);
    }
    EXPECT_LT(longest, 0.06f);
    EXPECT_LT(sharpest, 4.0f);
    // The newest part shows most; the oldest has faded with its age
    EXPECT_GT(ribbon.colors[size_t((rows - 2) * 3 + 1)].a, ribbon.colors[1].a);
}

TEST(GradientTest, BlendsBetweenKeysAndHoldsBeyondThem) {
    Engine::Gradient g;
    g.colorKeys = {{Engine::Color::Red, 0.2f}, {Engine::Color::Blue, 0.8f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    struct Case {
        float t;
        Engine::Color expected;
    };
    const Case cases[] = {{0.0f, {1, 0, 0, 1}},
                          {0.5f, {0.5f, 0, 0.5f, 0.5f}},
                          {0.9f, {0, 0, 1, 0.1f}},
                          {2.0f, {0, 0, 1, 0}}};
    for (const Case& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << c.t;
    EXPECT_EQ(Engine::Gradient().Evaluate(0.3f), Engine::Color::White);
}

TEST(EffectDataTest, ReadsRangesAndGradientsInEitherForm) {
    Engine::DataReport report;
    Engine::ReadContext ctx(report, "effect.json");
    Engine::MinMax range;
    EXPECT_TRUE(Engine::FieldCodec<Engine::MinMax>::Read(Engine::Json(2.5), range, ctx));
    EXPECT_EQ(range.min, 2.5f);
    EXPECT_TRUE(Engine::FieldCodec<Engine::MinMax>::Read(Engine::Json::parse("[1, 3]"), range, ctx));
    EXPECT_EQ(range.max, 3.0f);
    Engine::Gradient g;
    EXPECT_TRUE(Engine::FieldCodec<Engine::Gradient>::Read(Engine::Json("#FF0000"), g, ctx));
    EXPECT_EQ(g.Evaluate(0.7f), Engine::Color::Red);
    EXPECT_TRUE(Engine::FieldCodec<Engine::Gradient>::Read(
        Engine::Json::parse(R"({"alphaKeys": [{"alpha": 0.5, "time": 0}]})"), g, ctx));
    EXPECT_FLOAT_EQ(g.Evaluate(0.2f).a, 0.5f);
    EXPECT_TRUE(report.Issues().empty());
    EXPECT_FALSE(Engine::FieldCodec<Engine::Gradient>::Read(Engine::Json::parse(R"({"keys": []})"), g, ctx));
    EXPECT_FALSE(Engine::FieldCodec<Engine::MinMax>::Read(Engine::Json("far"), range, ctx));
    EXPECT_EQ(report.Issues().size(), 2u);
}

}  // namespace
}  // namespace RenderTests
