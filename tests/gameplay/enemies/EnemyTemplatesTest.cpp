/*
 * Loads the shipped enemy templates and checks them against a table of what each enemy should be
 * able to do. One suite runs over the whole table and inspects the components of a placed enemy,
 * then hits it until it dies. A second suite takes only the rows that walk and lets them approach
 * the player over real ground. Both go through Place, which loads a template, puts it into the
 * fixture's level and reports loading problems as test failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "flow/cameras/CameraTarget.h"
#include "gameplay/enemies/EnemyMovement.h"
#include "gameplay/enemies/EnemyShoot.h"
#include "gameplay/enemies/EnemySwordAttack.h"
#include "gameplay/enemies/EnemyTriggerCollider.h"
#include "gameplay/player/LevelTriggers.h"
#include "gameplay/projectiles/ProjectileSpawner.h"
#include "gameplay/projectiles/Protector.h"
#include "tests/gameplay/enemies/EnemyFixture.h"

namespace EnemyTests {
namespace {

// What each shipped enemy is
struct EnemyKind {
    // Serves as the template's file name and as the test's name, so it may hold only letters,
    // digits and underscores, which is what GoogleTest accepts.
    const char* name;
    bool walks;
    bool swordFighter;
    // Whether the blade carries a PlayerDeathCollider. It is checked only when a blade is found,
    // so it means nothing without swordFighter.
    bool deadlySword;
    const char* projectile;  // nullptr: does not shoot
    int hitPoints;           // 0: no HealthComponent
    bool shield;
    bool boss;
};

// A new row is picked up by both suites without further changes: every row gets the two general
// tests, and a row that walks also gets the walking test. With five of the eight rows walking,
// that makes 21 tests.
const EnemyKind kKinds[] = {
    {"EnemyWalker", true, false, false, nullptr, 0, false, false},
    {"EnemySwordFighter", true, true, false, nullptr, 0, false, false},
    {"EnemyBerserker", true, true, true, nullptr, 0, false, false},
    {"EnemyKnifeThrower", false, false, false, "templates/projectiles/EnemyKnife", 0, false, false},
    {"EnemyArcher", false, false, false, "templates/projectiles/Arrow", 0, false, false},
    {"EnemyShielded", false, false, false, "templates/projectiles/Bomb", 0, true, false},
    {"EnemyBrute", true, false, false, nullptr, 3, false, false},
    {"EnemyBoss", true, true, true, nullptr, 6, false, true},
};

class EnemyTemplateTest : public EnemyFixture, public ::testing::WithParamInterface<EnemyKind> {
protected:
    bool UseProjectAssets() const override { return true; }

    // Returns nullptr when loading or instantiating fails, so callers assert on the result before
    // using it. The checks inside are EXPECT because ASSERT only works in functions that return
    // void.
    Enemy* Place(const glm::vec3& position) {
        Engine::DataReport report;
        auto prefab = Engine::Assets::LoadTemplate(std::string("templates/enemies/") + GetParam().name, report);
        EXPECT_TRUE(report.Ok()) << report.ToString();
        if (!prefab) return nullptr;
        // Placed below `enemies` with no rotation, so whatever direction the enemy faces comes
        // from the template itself.
        Engine::GameObject* object = prefab->Instantiate(position, glm::quat(1, 0, 0, 0), enemies, &report);
        EXPECT_TRUE(report.Ok()) << report.ToString();
        return object ? object->GetComponent<Enemy>() : nullptr;
    }
};

TEST_P(EnemyTemplateTest, IsAPhysicalSliceableEnemyOfItsKind) {
    const EnemyKind& kind = GetParam();
    Enemy* enemy = Place({0, 0, 8});
    ASSERT_NE(enemy, nullptr);
    Engine::GameObject* object = enemy->GetGameObject();
    EXPECT_EQ(object->Layer(), Engine::Layers::NameToLayer("Enemy"));
    EXPECT_EQ(enemy->IsBoss(), kind.boss);

    // A dynamic body, so the kinematic blade and player touch it
    auto* body = object->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    auto* shape = object->GetComponent<Engine::Collider>();
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(shape->IsTrigger());
    EXPECT_NE(object->GetComponent<Game::Slicing::Slicable>(), nullptr);
    EXPECT_NE(object->GetComponentInChildren<Game::Levels::CameraTarget>(), nullptr);
    EXPECT_NE(object->GetComponentInChildren<Game::Enemies::EnemyTriggerCollider>(), nullptr);
    // The enemy stands at y = 0, so this asks for an aim point on the body and not at the feet.
    EXPECT_GT(enemy->GetProjectileTargetPos().y, 0.8f);

    // One model, the one a cut takes, looking at the player down the path (-z)
    std::vector<Engine::MeshRenderer*> renderers = object->GetComponentsInChildren<Engine::MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    // Relies on the model coming before any other renderer in the hierarchy; a template that lists
    // its shield first would fail here.
    Engine::MeshRenderer* model = renderers[0];
    auto* filter = model->GetGameObject()->GetComponent<Engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->GetMesh()) << "the model's mesh is registered";
    // A dot product of 0.99 leaves about 8 degrees of play around the exact direction.
    EXPECT_GT(glm::dot(model->GetTransform()->Forward(), glm::vec3(0, 0, -1)), 0.99f);
    for (size_t i = 1; i < renderers.size(); ++i)
        EXPECT_NE(renderers[i]->GetGameObject()->GetComponentInParent<Game::Projectiles::Protector>(), nullptr)
            << "only the shield draws beside the model";

    auto* animator = object->GetComponentInChildren<Engine::Animator>();
    ASSERT_TRUE(animator && animator->Controller());
    // Parameters are looked up by name at run time, so a renamed one would otherwise go unnoticed
    // until an enemy failed to animate.
    for (const char* parameter : {"moving", "shooting", "sword_attack"}) EXPECT_TRUE(animator->HasParameter(parameter));
    EXPECT_TRUE(animator->HasState(0, "idle"));

    EXPECT_EQ(object->GetComponent<Game::Enemies::EnemyMovement>() != nullptr, kind.walks);
    EXPECT_EQ(object->GetComponent<Game::Enemies::EnemySwordAttack>() != nullptr, kind.swordFighter);
    // The blade is recognised by its layer, since body and trigger colliders are found by the same
    // search. If several colliders were on that layer, the last one would be checked.
    Engine::Collider* blade = nullptr;
    for (Engine::Collider* collider : object->GetComponentsInChildren<Engine::Collider>())
        if (collider->GetGameObject()->Layer() == Engine::Layers::NameToLayer("EnemySword")) blade = collider;
    EXPECT_EQ(blade != nullptr, kind.swordFighter);
    if (blade) {
        EXPECT_EQ(blade->GetGameObject()->GetComponent<Game::Players::PlayerDeathCollider>() != nullptr,
                  kind.deadlySword);
    }

    auto* shooter = object->GetComponent<Game::Enemies::EnemyShoot>();
    auto* spawner = object->GetComponent<Game::Projectiles::ProjectileSpawner>();
    EXPECT_EQ(shooter != nullptr, kind.projectile != nullptr);
    if (kind.projectile) {
        // Asserted for shooters only, and before the lines that read the spawner's fields.
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->m_projectilePrefab.address, kind.projectile);
        ASSERT_NE(spawner->m_projectileSpawnTrans.Get(), nullptr);
        // Projectiles leave from in front of the thrower, towards the player
        EXPECT_LT(spawner->m_projectileSpawnTrans->Position().z, 8.0f);
    }

    auto* health = object->GetComponent<Game::Pickups::HealthComponent>();
    // An enemy without a HealthComponent counts as 0, which is how the table writes it.
    EXPECT_EQ(health ? health->MaxHealth() : 0, kind.hitPoints);
    EXPECT_EQ(object->GetComponentInChildren<Game::Projectiles::Protector>() != nullptr, kind.shield);
}

TEST_P(EnemyTemplateTest, DiesInTwoPiecesOnItsLastHit) {
    Enemy* enemy = Place({0, 0, 8});
    ASSERT_NE(enemy, nullptr);
    // The handle turns false when the object is destroyed, so it can still be asked after the
    // enemy pointer has become useless.
    Engine::Handle<Engine::GameObject> object = enemy->GetGameObject();
    Frames(1);
    int hits = 0;
    // The limit of 10 ends the loop for an enemy that never dies; it has to stay above the highest
    // hit points in the table, now 6.
    while (!enemy->IsRemoved() && hits < 10) {
        enemy->TakeDamageAndSliceOnDeath({0, 1, 0}, enemy->GetProjectileTargetPos(), {0, 0, -1});
        ++hits;
    }
    // A table value of 0 still takes one hit, so max(1, 0) gives 1, while the brute needs 3 and
    // the boss 6.
    EXPECT_EQ(hits, std::max(1, GetParam().hitPoints));
    EXPECT_EQ(died.size(), 1u);
    Frames(1);
    EXPECT_FALSE(object);
    int pieces = 0;
    for (Engine::Transform* child : level->GetTransform()->Children())
        pieces += child->GetGameObject()->Layer() == Engine::Layers::NameToLayer("SlicedPart");
    EXPECT_EQ(pieces, 2);
}

// A suite of its own, so it can have fewer parameters. Tests belong to the suite they name, so the
// two general tests are not run again here.
class WalkerTemplateTest : public EnemyTemplateTest {};

TEST_P(WalkerTemplateTest, WalksUpToThePlayerOnTheGround) {
    Engine::GameObject* ground = Engine::GameObject::Create("Ground", level->GetTransform());
    // The box is 1 high, so a centre at -0.5 puts its top exactly at y = 0, where the enemy's feet
    // are. The shipped bodies are dynamic and need something to stand on.
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({40, 1, 40});
    Enemy* enemy = Place({0, 0, 6});
    ASSERT_NE(enemy, nullptr);
    Frames(1);
    level->StartGameplay();
    // Lasts 50 physics steps. The next check asks for 70 percent of the full distance, which
    // leaves room for a slow start: at a speed of 2 the enemy would have to be nearer than z =
    // 4.6.
    Seconds(1.0f);
    auto* walker = enemy->GetGameObject()->GetComponent<Game::Enemies::EnemyMovement>();
    const float z = enemy->GetTransform()->Position().z;
    EXPECT_LT(z, 6.0f - walker->m_moveSpeed * 0.7f) << "it walks";
    EXPECT_NEAR(enemy->GetTransform()->Position().y, 0.0f, 0.05f) << "on its feet";
    EXPECT_GT(enemy->GetTransform()->Up().y, 0.99f) << "upright";
    auto* animator = enemy->GetGameObject()->GetComponentInChildren<Engine::Animator>();
    // A sword fighter may already be close enough to attack by now, so either flag counts as a
    // good sign.
    EXPECT_TRUE(animator->GetBool("moving") || animator->GetBool("sword_attack"));
}

// Used while the tests are being registered. That works because kKinds holds only constants and is
// ready before any code runs.
std::vector<EnemyKind> Walkers() {
    std::vector<EnemyKind> walkers;
    for (const EnemyKind& kind : kKinds)
        if (kind.walks) walkers.push_back(kind);
    return walkers;
}

// Without the name function the cases would be numbered; with it, a failure names the enemy, as in
// Shipped/EnemyTemplateTest.DiesInTwoPiecesOnItsLastHit/EnemyBoss.
INSTANTIATE_TEST_SUITE_P(Shipped, EnemyTemplateTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shipped, WalkerTemplateTest, ::testing::ValuesIn(Walkers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace EnemyTests
