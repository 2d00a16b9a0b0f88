#include <algorithm>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "core/effects/AutoDestroyParticle.h"
#include "core/effects/BasicRotator.h"
#include "core/effects/DisableMeshRenderer.h"
#include "core/effects/OrbitMovement.h"
#include "core/effects/ScaleAnimator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/core/effects/EffectsFixture.h"

namespace EffectTests {
namespace {

using Engine::GameObject;

float AngleBetween(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST_F(EffectsTest, RotatorTurnsAboutItsOwnOrTheWorldAxes) {
    GameObject* own = GameObject::Create("Own");
    GameObject* world = GameObject::Create("World");
    for (GameObject* go : {own, world}) {
        go->GetTransform()->SetEulerAngles({0, 0, 90});
        auto* rotator = go->AddComponent<Helpers::BasicRotator>();
        rotator->SetSpeed(2.0f);
        if (go == world) rotator->SetSpace(Helpers::RotationSpace::World);
    }
    glm::quat start = own->GetTransform()->Rotation();
    Frame(0.25f);
    // 90 degrees a second, twice as fast, for a quarter second: 45 degrees
    EXPECT_NEAR(AngleBetween(start, own->GetTransform()->Rotation()), 45.0f, 1e-2f);
    // After its roll the object's own y points along world -x, so turning about it lifts the
    // nose; about the world's y the nose swings sideways
    EXPECT_NEAR(own->GetTransform()->Forward().y, std::sin(glm::radians(45.0f)), 1e-4f);
    EXPECT_NEAR(world->GetTransform()->Forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(world->GetTransform()->Forward(), glm::vec3(1, 0, 0)), std::sin(glm::radians(45.0f)), 1e-4f);
}

TEST_F(EffectsTest, RotatorTimeFollowsItsChoiceOfClock) {
    GameObject* scaled = GameObject::Create("Scaled");
    GameObject* unscaled = GameObject::Create("Unscaled");
    GameObject* stepped = GameObject::Create("Stepped");
    scaled->AddComponent<Helpers::BasicRotator>();
    unscaled->AddComponent<Helpers::BasicRotator>()->SetUseUnscaledTime(true);
    stepped->AddComponent<Helpers::BasicRotator>()->SetUsePhysicsStep(true);
    Engine::Time::SetTimeScale(0.5f);
    Frame(0.1f, 2);
    EXPECT_NEAR(scaled->GetTransform()->EulerAngles().y, 4.5f, 1e-3f);
    EXPECT_NEAR(unscaled->GetTransform()->EulerAngles().y, 9.0f, 1e-3f);
    EXPECT_NEAR(stepped->GetTransform()->EulerAngles().y, 2 * 90.0f * Engine::Time::FixedDeltaTime(), 1e-3f);
}

class ScaleAnimatorTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        go = GameObject::Create("Pickup");
        go->GetTransform()->SetLocalScale(glm::vec3(2.0f));
        Engine::World::ConstructionScope scope;
        animator = go->AddComponent<Helpers::ScaleAnimator>();
        animator->SetDuration(1.0f);
        animator->SetMaxScale(1.5f);
    }
    float Scale() const { return go->GetTransform()->LocalScale().x; }

    GameObject* go = nullptr;
    Helpers::ScaleAnimator* animator = nullptr;
};

TEST_F(ScaleAnimatorTest, GrowsInAlongItsCurveWhenEnabled) {
    EXPECT_NEAR(Scale(), 0.0f, 1e-6f);
    Frame(0.25f);
    EXPECT_NEAR(Scale(), 2.0f * 1.5f * 0.25f, 1e-4f);
    RunFor(1.0f);
    EXPECT_NEAR(Scale(), 3.0f, 1e-4f);
    RunFor(0.5f);
    EXPECT_NEAR(Scale(), 3.0f, 1e-4f);
    // Enabled again, it grows in again from nothing
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_NEAR(Scale(), 0.0f, 1e-6f);
}

// The animation's timer counts as done once it has run past its duration
TEST_F(ScaleAnimatorTest, DisableWhileGrowingFinishesGrowingThenShrinksAndDeactivates) {
    RunFor(0.5f);
    animator->StartDisable();
    EXPECT_FALSE(animator->IsDisabling());
    Frame(0.25f);
    EXPECT_NEAR(Scale(), 3.0f * 0.75f, 1e-4f);
    Frame(0.3f);
    EXPECT_NEAR(Scale(), 3.0f, 1e-4f);
    EXPECT_TRUE(animator->IsDisabling());
    Frame(0.25f);
    EXPECT_NEAR(Scale(), 3.0f * 0.75f, 1e-4f);
    EXPECT_TRUE(go->ActiveSelf());
    RunFor(0.8f);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_NEAR(Scale(), 0.0f, 1e-5f);
}

TEST_F(ScaleAnimatorTest, DisableWhenIdleShrinksAtOnceAndLoopingRepeats) {
    RunFor(1.1f);
    animator->StartDisable();
    EXPECT_TRUE(animator->IsDisabling());
    RunFor(0.5f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    RunFor(0.55f);
    EXPECT_FALSE(go->ActiveSelf());

    go->SetActive(true);
    animator->SetLoop(true);
    RunFor(1.05f);
    Frame(0.25f);
    EXPECT_NEAR(Scale(), 3.0f * 0.25f, 1e-4f);
    RunFor(1.0f);
    EXPECT_TRUE(go->ActiveSelf());
}

TEST_F(EffectsTest, OrbitCirclesThePivotAtItsSpeed) {
    GameObject* pivot = GameObject::Create("Pivot");
    pivot->GetTransform()->SetPosition({1, 0, 1});
    GameObject* moon = GameObject::Create("Moon");
    moon->GetTransform()->SetPosition({3, 0, 1});
    auto* orbit = moon->AddComponent<Helpers::OrbitMovement>();
    orbit->SetPivot(pivot->GetTransform());
    orbit->SetSpeed(90.0f);
    RunFor(1.0f);
    // A quarter turn about +y takes +x to -z
    glm::vec3 p = moon->GetTransform()->Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
    Engine::Object::Destroy(pivot);
    Engine::World::EndFrame();
    Frame(1.0f);
    EXPECT_EQ(moon->GetTransform()->Position(), p);
}

// The mesh goes; the particles and the trail on the same object are left alone
TEST_F(EffectsTest, DisableMeshRendererHidesTheMeshOnly) {
    GameObject* marker = GameObject::Create("Marker");
    marker->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::Meshes::Box());
    auto* mesh = marker->AddComponent<Engine::MeshRenderer>();
    mesh->SetSharedMaterial(Engine::Material::Create("Lit", Engine::Color::Red));
    auto* particles = marker->AddComponent<Engine::ParticleSystem>();
    auto* trail = marker->AddComponent<Engine::TrailRenderer>();
    marker->AddComponent<Helpers::DisableMeshRenderer>();
    EXPECT_TRUE(mesh->Enabled());
    Frame(0.02f);
    EXPECT_FALSE(mesh->Enabled());
    EXPECT_TRUE(particles->Enabled());
    EXPECT_TRUE(trail->Enabled());
    EXPECT_TRUE(marker->ActiveSelf());
}

class AutoDestroyTest : public EffectsTest {
protected:
    Engine::ParticleSystem* AddBurst(GameObject* go) {
        auto* ps = go->AddComponent<Engine::ParticleSystem>();
        ps->SetRateOverTime(0.0f);
        ps->SetBursts({{0.0f, 5.0f}});
        ps->SetStartLifetime(0.5f);
        ps->SetDuration(0.2f);
        return ps;
    }
};

TEST_F(AutoDestroyTest, EffectGoesOnceItsParticlesHaveDied) {
    GameObject* effect = GameObject::Create("Sparks");
    Engine::ParticleSystem* ps = AddBurst(effect);
    effect->AddComponent<Helpers::AutoDestroyParticle>();
    Engine::Handle<GameObject> handle(effect);
    Frame(0.1f);
    EXPECT_FALSE(ps->Looping());
    EXPECT_EQ(ps->ParticleCount(), 5);
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_TRUE(handle);
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(AutoDestroyTest, DestroysTheChosenObjectOrReturnsALentOne) {
    GameObject* owner = GameObject::Create("Owner");
    GameObject* effect = GameObject::Create("Sparks", owner->GetTransform());
    AddBurst(effect);
    auto* autoDestroy = effect->AddComponent<Helpers::AutoDestroyParticle>();
    autoDestroy->SetObjectToDestroy(owner);
    Engine::Handle<GameObject> ownerHandle(owner);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_FALSE(ownerHandle);

    // Lent by a pool: on the frame its particles die it goes back through the handle and is
    // not destroyed
    GameObject* lent = GameObject::Create("Lent");
    Engine::ParticleSystem* ps = AddBurst(lent);
    Helpers::ObjectHandle lease;
    lease.obj = lent;
    lent->AddComponent<Helpers::AutoDestroyParticle>()->CreateWithObjectHandle(lease);
    Engine::Handle<GameObject> lentHandle(lent);
    int frames = 0;
    do {
        Frame(0.1f);
    } while (ps->IsAlive() && ++frames < 20);
    EXPECT_LT(frames, 20);
    EXPECT_TRUE(lentHandle);
}

}  // namespace
}  // namespace EffectTests
