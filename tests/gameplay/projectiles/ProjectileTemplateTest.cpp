#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/pickups/PickupTypes.h"
#include "gameplay/projectiles/Protector.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/slicing/SlicingTypes.h"
#include "tests/gameplay/projectiles/ProjectileFixture.h"

namespace ProjectileTests {
namespace {

// The shipped projectile and shield templates, placed under the level
class ProjectileTemplateTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Game::Slicing::RegisterSlicingTypes();
        Game::Pickups::RegisterPickupTypes();
    }

    Engine::GameObject* Place(const std::string& address, const glm::vec3& position = glm::vec3(0.0f)) {
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate(address, report);
        EXPECT_TRUE(tpl && report.Ok()) << report.ToString();
        if (!tpl) return nullptr;
        EXPECT_TRUE(tpl->Validate(report)) << report.ToString();
        Engine::GameObject* placed =
            tpl->Instantiate(position, glm::quat(1, 0, 0, 0), levelObject->GetTransform(), &report);
        EXPECT_TRUE(placed && report.Ok()) << report.ToString();
        return placed;
    }
};

struct ShippedProjectile {
    const char* address;
    ProjectileType type;
    bool guided;
    bool outlined;
};

class ShippedProjectileTest : public ProjectileTemplateTest, public ::testing::WithParamInterface<ShippedProjectile> {};

// The blade is a kinematic body, and kinematic bodies only touch dynamic ones: every
// projectile the sword must meet flies on a dynamic body
TEST_P(ShippedProjectileTest, TheTemplateFliesAsItsTypeAsksAndTheSwordCanMeetIt) {
    const ShippedProjectile& c = GetParam();
    Engine::GameObject* placed = Place(c.address, {0, 1, 0});
    ASSERT_NE(placed, nullptr);
    auto* projectile = placed->GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(projectile->Type(), c.type);
    EXPECT_EQ(projectile->IsGuidedMissile(), c.guided);
    EXPECT_GT(projectile->Speed(), 0.0f);
    ASSERT_NE(projectile->Body(), nullptr);
    EXPECT_FALSE(projectile->Body()->IsKinematic());
    EXPECT_FALSE(projectile->Body()->UseGravity());
    bool solid = false;
    for (auto* shape : placed->GetComponentsInChildren<Engine::Collider>(true)) solid |= !shape->IsTrigger();
    EXPECT_TRUE(solid);
    EXPECT_EQ(placed->GetComponent<Game::Slicing::Slicable>() != nullptr, c.type == ProjectileType::Slicable);
    for (auto* filter : placed->GetComponentsInChildren<Engine::MeshFilter>(true))
        EXPECT_NE(filter->GetMesh(), nullptr) << filter->GetGameObject()->Name();
    ASSERT_EQ(bool(projectile->outline), c.outlined);

    projectile->Create({{0, 0, -1}, false, nullptr}, true);
    if (c.outlined) {
        EXPECT_TRUE(projectile->outline->Enabled());
    }
    for (auto* shape : placed->GetComponentsInChildren<Engine::Collider>(true))
        EXPECT_EQ(shape->GetGameObject()->Layer(), Layer("Projectile_Enemy"));
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedProjectileTest,
    ::testing::Values(ShippedProjectile{"templates/projectiles/ThrowingKnife", ProjectileType::Slicable, false, false},
                      ShippedProjectile{"templates/projectiles/EnemyKnife", ProjectileType::Slicable, false, true},
                      ShippedProjectile{"templates/projectiles/Arrow", ProjectileType::Slicable, true, true},
                      ShippedProjectile{"templates/projectiles/Shuriken", ProjectileType::Reflectable, false, true},
                      ShippedProjectile{"templates/projectiles/Bomb", ProjectileType::ReflectBackToAttacker, false,
                                        true}),
    [](const auto& info) {
        std::string name = info.param.address;
        return name.substr(name.rfind('/') + 1);
    });

TEST_F(ProjectileTemplateTest, TheConfigurationThrowsTheShippedKnife) {
    Engine::DataReport report;
    auto shipped = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", report);
    ASSERT_TRUE(shipped) << report.ToString();
    EXPECT_EQ(shipped->m_playerProjectile.address, "templates/projectiles/ThrowingKnife");
}

class ShippedShieldTest : public ProjectileTemplateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedShieldTest, TheShieldBlocksOnTheProtectorLayerAndShowsTheBlock) {
    Engine::GameObject* placed = Place(GetParam());
    ASSERT_NE(placed, nullptr);
    auto* shield = placed->GetComponent<Game::Projectiles::Protector>();
    ASSERT_NE(shield, nullptr);
    auto* shape = placed->GetComponent<Engine::Collider>();
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(shape->IsTrigger());
    EXPECT_EQ(placed->Layer(), Layer("Protector"));
    auto* animator = shield->l_animator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator, placed->GetComponent<Engine::Animator>());

    Frames(1);
    shield->HandleCollision(nullptr, {0, 0, 0.1f});
    EXPECT_EQ(ChildrenNamed("HitSparks(Clone)").size(), 1u);
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Blocked"));
    Frames(25);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedShieldTest,
                         ::testing::Values("templates/shields/RoundShield", "templates/shields/TowerShield"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.rfind('/') + 1);
                         });

// The shipped knife, thrown for real, strikes the shipped shield a knight holds 6 m ahead
TEST_F(ProjectileTemplateTest, AThrownKnifeStrikingAHeldShieldHitsTheKnightBehindIt) {
    Engine::GameObject* knight = Engine::GameObject::Create("Knight", levelObject->GetTransform());
    knight->SetLayer(Layer("Enemy"));
    knight->GetTransform()->SetPosition({0, 0, 6.5f});
    auto* body = knight->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* health = knight->AddComponent<Game::Pickups::HealthComponent>();
    knight->AddComponent<Game::Enemies::Enemy>();
    Engine::GameObject* shield = Place("templates/shields/RoundShield");
    ASSERT_NE(shield, nullptr);
    shield->GetTransform()->SetParent(knight->GetTransform(), false);
    shield->GetTransform()->SetLocalPosition({0, 1, -0.5f});
    shield->GetTransform()->SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));

    Engine::GameObject* thrower = Engine::GameObject::Create("Player");
    Engine::GameObject* knifeObject = Place("templates/projectiles/ThrowingKnife", {0, 1, 0});
    ASSERT_NE(knifeObject, nullptr);
    auto* knife = knifeObject->GetComponent<Projectile>();
    knife->Create({{0, 0, 1}, true, thrower});
    Frames(30);

    EXPECT_EQ(CountSounds("hit_protector"), 1);
    EXPECT_EQ(health->Health(), 2);
    EXPECT_TRUE(knife->IsDestroyed());
    EXPECT_TRUE(knife->Body()->UseGravity());
    EXPECT_LT(knifeObject->GetTransform()->Position().z, 6.0f);
}

}  // namespace
}  // namespace ProjectileTests
