#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/pickups/WorldText.h"
#include "tests/gameplay/pickups/PickupFixture.h"

namespace PickupTests {
namespace {

using Game::Pickups::HealthComponent;
using Game::Pickups::WorldText;

// An enemy-like object with hit points and its number on an inactive child, as authored
std::string HealthTemplate(int maxHealth) {
    return R"({"kind": "template", "root": {"name": "Target", "components": [
        {"type": "HealthComponent", "fields": {"m_maxHealth": )" +
           std::to_string(maxHealth) + R"(,
            "m_takeDamageParticlePrefab": "templates/effects/HitSparks",
            "m_takeDamageParticleSpawnPoint": "HitPoint"}}],
        "children": [
            {"name": "Number", "position": [0, 2, 0], "active": false, "components": [{"type": "WorldText"}]},
            {"name": "HitPoint", "position": [0, 1, 0.5]}]}})";
}

class HealthComponentTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        PlaceLevel();
    }

    HealthComponent* Place(int maxHealth) {
        Engine::GameObject* target = PlaceJson(HealthTemplate(maxHealth), {3, 0, 10});
        return target ? target->GetComponent<HealthComponent>() : nullptr;
    }
};

struct DamageCase {
    const char* name;
    int maxHealth;
    std::vector<int> hits;
    int health;
    std::string label;
};

class HealthDamageTest : public HealthComponentTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(HealthDamageTest, HitsTakePointsAndTheLabelShowsTheUnclampedValue) {
    const DamageCase& c = GetParam();
    HealthComponent* health = Place(c.maxHealth);
    ASSERT_NE(health, nullptr);
    ASSERT_NE(health->LifeDisplay(), nullptr) << "the label is found among the children, inactive ones too";
    EXPECT_EQ(health->Health(), c.maxHealth);
    EXPECT_EQ(health->LifeDisplay()->Text(), std::to_string(c.maxHealth));

    for (int damage : c.hits) health->TakeDamage(damage);
    EXPECT_EQ(health->Health(), c.health);
    EXPECT_EQ(health->LifeDisplay()->Text(), c.label);

    health->ResetHealthToMax();
    EXPECT_EQ(health->Health(), c.maxHealth);
    EXPECT_EQ(health->LifeDisplay()->Text(), std::to_string(c.maxHealth));
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthDamageTest,
                         ::testing::Values(DamageCase{"OneOfThree", 3, {1}, 2, "2"},
                                           DamageCase{"LastPoint", 1, {1}, 0, "0"},
                                           DamageCase{"HitAtZeroShowsMinusOne", 1, {1, 1}, 0, "-1"},
                                           DamageCase{"OverkillShowsBelowZero", 3, {5}, 0, "-2"},
                                           DamageCase{"ThreeHitsFromThree", 3, {1, 1, 1}, 0, "0"},
                                           // A negative hit adds points, past the maximum too; no hit is refused
                                           DamageCase{"NegativeDamageHeals", 3, {-2}, 5, "5"},
                                           DamageCase{"ZeroDamage", 3, {0}, 3, "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthComponentTest, EachHitPunchesTheLabelOnRealTimeAndItComesBackToRest) {
    HealthComponent* health = Place(5);
    ASSERT_NE(health, nullptr);
    Engine::Transform* label = health->LifeDisplay()->GetTransform();
    // Slow motion must not stretch the punch
    Engine::Time::SetTimeScale(0.1f);

    health->TakeDamage(1);
    float largest = 1.0f;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        largest = std::max(largest, label->LocalScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.0f + HealthComponent::LifeDisplayPunchScaleFactor + 1e-4f);

    // Hits in quick succession restart the punch from the rest scale, so it never drifts
    health->TakeDamage(1);
    Frames(2);
    health->TakeDamage(1);
    Frames(1);
    health->TakeDamage(1);
    Frames(int(HealthComponent::LifeDisplayPunchDuration / kFrame) + 2);
    EXPECT_FALSE(health->LabelTween().IsActive());
    EXPECT_NEAR(label->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(label->LocalScale().y, 1.0f, 1e-5f);
    EXPECT_EQ(health->Health(), 1);
}

TEST_F(HealthComponentTest, EachHitSpawnsTheHitEffectAtItsPointUnderTheLevel) {
    HealthComponent* health = Place(3);
    ASSERT_NE(health, nullptr);
    health->TakeDamage(1);
    health->TakeDamage(1);
    std::vector<Engine::GameObject*> effects;
    for (Engine::Transform* child : LevelRoot()->Children())
        if (child->GetGameObject()->Name().starts_with("HitSparks")) effects.push_back(child->GetGameObject());
    ASSERT_EQ(effects.size(), 2u);
    glm::vec3 at = effects[0]->GetTransform()->Position();
    EXPECT_NEAR(glm::distance(at, glm::vec3(3, 1, 10.5f)), 0.0f, 1e-5f);
    EXPECT_NE(effects[0]->GetComponent<Engine::ParticleSystem>(), nullptr);

    // The effect removes itself once its sparks are gone
    Frames(60);
    for (Engine::Transform* child : LevelRoot()->Children())
        EXPECT_FALSE(child->GetGameObject()->Name().starts_with("HitSparks"));
}

TEST_F(HealthComponentTest, WithoutALabelOrEffectHitsStillCount) {
    Engine::GameObject* bare = PlaceJson(R"({"kind": "template", "root": {"name": "Bare", "components": [
        {"type": "HealthComponent", "fields": {"m_maxHealth": 2}}]}})");
    auto* health = bare->GetComponent<HealthComponent>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->LifeDisplay(), nullptr);
    health->TakeDamage(1);
    health->TakeDamage(1);
    health->TakeDamage(1);
    EXPECT_EQ(health->Health(), 0);
    EXPECT_EQ(LevelRoot()->Children().size(), 2u) << "the path and the object, no effect";

    // The label's tween dies with the object
    Engine::GameObject* labelled = PlaceJson(HealthTemplate(3));
    auto* other = labelled->GetComponent<HealthComponent>();
    other->TakeDamage(1);
    Engine::Tween punch = other->LabelTween();
    Engine::Object::Destroy(labelled);
    Frames(2);
    EXPECT_FALSE(punch.IsActive());
}

}  // namespace
}  // namespace PickupTests
