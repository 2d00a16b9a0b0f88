#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/enemies/EnemyMovement.h"
#include "gameplay/enemies/EnemyShoot.h"
#include "gameplay/enemies/EnemySwordAttack.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/projectiles/ProjectileSpawner.h"
#include "tests/gameplay/enemies/EnemyFixture.h"

namespace EnemyTests {
namespace {

using Game::Enemies::EnemyMovement;
using Game::Enemies::EnemyShoot;
using Game::Enemies::EnemySwordAttack;
using Game::Projectiles::Projectile;
using Game::Projectiles::ProjectileSpawner;

class EnemyBehaviourTest : public EnemyFixture {
protected:
    // A floor for dynamic walkers to stand on, its top at height 0
    void MakeGround() {
        Engine::GameObject* ground = Engine::GameObject::Create("Ground", level->GetTransform());
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({40, 1, 40});
    }

    EnemyMovement* MakeWalker(const glm::vec3& position, bool kinematic) {
        EnemyMovement* walker = nullptr;
        Enemy* enemy = MakeEnemy("Walker", position, {.kinematic = kinematic},
                                 [&](Engine::GameObject& object) { walker = object.AddComponent<EnemyMovement>(); });
        // Looking sideways, so the turn to the player shows
        enemy->GetTransform()->SetRotation(Engine::Math::Euler(0, 90, 0));
        return walker;
    }

    std::vector<Projectile*> Projectiles() const {
        return level->GetGameObject()->GetComponentsInChildren<Projectile>();
    }
};

struct WalkCase {
    const char* name;
    float distance;
    bool kinematic;
    bool started;
    bool tutorial;
    bool moves;
};

class WalkerTest : public EnemyBehaviourTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkerTest, ClosesInOnlyWithinRangeDuringARun) {
    const WalkCase& c = GetParam();
    MakeGround();
    tutorial = c.tutorial;
    EnemyMovement* walker = MakeWalker({0, 0, c.distance}, c.kinematic);
    if (c.started) level->StartGameplay();
    Seconds(1.0f);

    Engine::Transform* body = walker->GetTransform();
    EXPECT_EQ(walker->IsMoving(), c.moves);
    const float moved = c.distance - body->Position().z;
    if (c.moves) EXPECT_NEAR(moved, 1.0f, 0.08f) << "one metre a second straight at the player";
    else EXPECT_NEAR(moved, 0.0f, 0.02f);
    EXPECT_NEAR(body->Position().x, 0.0f, 0.02f);
    EXPECT_NEAR(body->Position().y, 0.0f, 0.05f) << "kept on its feet";
    // The back of the model (-z) turns to the player
    EXPECT_GT(glm::dot(-body->Forward(), glm::vec3(0, 0, -1)), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkerTest,
                         ::testing::Values(WalkCase{"KinematicInRange", 5.0f, true, true, false, true},
                                           WalkCase{"DynamicInRange", 5.0f, false, true, false, true},
                                           WalkCase{"ExactlyAtTheRange", 7.0f, true, true, false, false},
                                           WalkCase{"BeyondTheRange", 7.5f, false, true, false, false},
                                           WalkCase{"BeforeTheRun", 5.0f, false, false, false, false},
                                           WalkCase{"TutorialLevel", 5.0f, true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyBehaviourTest, AWalkerStopsOnceItReachesThePlayer) {
    EnemyMovement* walker = MakeWalker({0, 0, 2}, true);
    walker->m_moveSpeed = 4.0f;
    level->StartGameplay();
    Seconds(1.5f);
    EXPECT_FALSE(walker->IsMoving());
    // It stops on the first step that starts within sqrt(0.1) m of the player, 0.08 m a step
    const float left = walker->GetTransform()->Position().z;
    EXPECT_GT(left, 0.316f - 0.081f);
    EXPECT_LE(left, 0.317f);
}

class ShooterTest : public EnemyBehaviourTest {
protected:
    EnemyShoot* MakeShooter(const glm::vec3& position) {
        EnemyShoot* shooter = nullptr;
        MakeEnemy("Thrower", position, {}, [&](Engine::GameObject& object) {
            Engine::GameObject* hand = Engine::GameObject::Create("Hand", object.GetTransform());
            hand->GetTransform()->SetLocalPosition({0.3f, 1.4f, 0});
            auto* spawner = object.AddComponent<ProjectileSpawner>();
            spawner->m_projectilePrefab = {"projectiles/TestKnife"};
            spawner->m_projectileSpawnTrans = hand->GetTransform();
            shooter = object.AddComponent<EnemyShoot>();
            shooter->m_delay = 2.0f;
            shooter->m_waitAnimDelay = 0.5f;
        });
        return shooter;
    }
};

TEST_F(ShooterTest, NothingIsShotBeforeTheRunThenWindUpShotAndPause) {
    player->projectileTargetRoot = Engine::GameObject::Create("Target", player->GetTransform())->GetTransform();
    player->projectileTargetRoot->SetLocalPosition({0, 1.4f, 0});
    EnemyShoot* shooter = MakeShooter({0, 0, 5});
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(shooter->CurrentMaxRange(), 0.0f);
    EXPECT_FALSE(shooter->IsShooting());
    EXPECT_TRUE(Projectiles().empty());

    level->StartGameplay();
    EXPECT_FLOAT_EQ(shooter->CurrentMaxRange(), 49.0f);
    Seconds(0.3f);
    EXPECT_TRUE(shooter->IsShooting()) << "winding up";
    EXPECT_TRUE(Projectiles().empty());
    // Wind-up 0.5 s, then the spawner's own 0.333 s before the knife leaves the hand
    Seconds(0.65f);
    ASSERT_EQ(Projectiles().size(), 1u);
    EXPECT_FALSE(shooter->IsShooting()) << "pausing";
    Projectile* knife = Projectiles()[0];
    EXPECT_FALSE(knife->IsPlayer());
    EXPECT_EQ(knife->Owner(), shooter->GetGameObject());
    const glm::vec3 aim = glm::normalize(glm::vec3(0, 1.4f, 0) - glm::vec3(0.3f, 1.4f, 5));
    EXPECT_GT(glm::dot(knife->Direction(), aim), 0.9999f);

    Seconds(2.2f);
    EXPECT_EQ(Projectiles().size(), 1u) << "two seconds' pause, then the next wind-up";
    Seconds(0.5f);
    EXPECT_EQ(Projectiles().size(), 2u);
}

TEST_F(ShooterTest, ShotsStraightAheadUseTheSetDirectionOrTheBack) {
    EnemyShoot* fixed = MakeShooter({0, 0, 5});
    fixed->m_shootStraightForward = true;
    fixed->m_shootDir = {1, 0, 0};
    EnemyShoot* back = MakeShooter({2, 0, 5});
    back->m_shootStraightForward = true;
    back->m_useShootDir = false;
    back->GetTransform()->SetRotation(Engine::Math::Euler(0, 90, 0));
    Frames(1);
    level->StartGameplay();
    Seconds(1.0f);
    ASSERT_EQ(Projectiles().size(), 2u);
    for (Projectile* knife : Projectiles()) {
        glm::vec3 expected = knife->Owner() == fixed->GetGameObject() ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
        EXPECT_GT(glm::dot(knife->Direction(), expected), 0.9999f);
    }
}

TEST_F(ShooterTest, ShootsOnlyBetweenItsMinimumAndMaximumRange) {
    EnemyShoot* tooClose = MakeShooter({0, 0, 1.5f});
    tooClose->m_shootMinRange = 2.0f;
    EnemyShoot* tooFar = MakeShooter({0, 0, 9.0f});
    tooFar->m_shootRange = 8.9f;
    EnemyShoot* inRange = MakeShooter({3, 0, 8.0f});
    inRange->m_shootRange = 9.0f;
    Frames(1);
    level->StartGameplay();
    Seconds(1.0f);
    EXPECT_FALSE(tooClose->IsShooting());
    EXPECT_FALSE(tooFar->IsShooting());
    ASSERT_EQ(Projectiles().size(), 1u);
    EXPECT_EQ(Projectiles()[0]->Owner(), inRange->GetGameObject());
}

TEST_F(ShooterTest, AShooterSwitchedOnDuringTheRunStillShoots) {
    EnemyShoot* shooter = MakeShooter({0, 0, 5});
    shooter->GetGameObject()->SetActive(false);
    level->StartGameplay();
    Seconds(0.5f);
    shooter->GetGameObject()->SetActive(true);
    Seconds(1.0f);
    EXPECT_EQ(Projectiles().size(), 1u);
}

TEST_F(ShooterTest, ADeadShooterStopsShooting) {
    EnemyShoot* shooter = MakeShooter({0, 0, 5});
    Frames(1);
    level->StartGameplay();
    Seconds(0.6f);  // the knife is on its way out of the spawner
    shooter->GetGameObject()->GetComponent<Enemy>()->OnDeath();
    Seconds(3.0f);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_FALSE(shooter->Enabled());
}

class SwordFighterTest : public EnemyBehaviourTest {
protected:
    EnemySwordAttack* MakeFighter(const glm::vec3& position, bool stopToAttack) {
        EnemySwordAttack* fighter = nullptr;
        MakeEnemy("Fighter", position, {}, [&](Engine::GameObject& object) {
            Engine::GameObject* model = Engine::GameObject::Create("Model", object.GetTransform());
            Engine::GameObject::Create("Body", model->GetTransform());
            animator = model->AddComponent<Engine::Animator>();
            animator->SetController(Engine::AssetRef<Engine::AnimatorController>{"anim/EnemyAnimator"});
            walker = object.AddComponent<EnemyMovement>();
            walker->m_rangeToMove = 20.0f;
            fighter = object.AddComponent<EnemySwordAttack>();
            fighter->m_startAttackRange = 3.0f;
            fighter->m_stopMovementOnAttack = stopToAttack;
        });
        return fighter;
    }

    Engine::Animator* animator = nullptr;
    EnemyMovement* walker = nullptr;
};

TEST_F(SwordFighterTest, SwingsWithinRangeAndStandsStillToSwingIfTold) {
    EnemySwordAttack* fighter = MakeFighter({0, 0, 4.0f}, true);
    level->StartGameplay();
    Seconds(0.3f);
    EXPECT_FALSE(fighter->IsAttacking());
    EXPECT_TRUE(walker->IsMoving());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "move");

    Seconds(1.1f);  // walked into its range
    EXPECT_TRUE(fighter->IsAttacking());
    EXPECT_TRUE(animator->GetBool("sword_attack"));
    EXPECT_FALSE(walker->IsMovementEnabled());
    Seconds(0.2f);
    EXPECT_FALSE(walker->IsMoving());
    const float stoppedAt = fighter->GetTransform()->Position().z;
    EXPECT_LT(stoppedAt, 3.0f);
    EXPECT_GT(stoppedAt, 2.9f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("sword_attack") ||
                animator->GetNextAnimatorStateInfo(0).IsName("sword_attack"));

    // The player backs off: the fighter stops swinging and walks again
    player->GetTransform()->SetPosition({0, 0, -2});
    Seconds(0.2f);
    EXPECT_FALSE(fighter->IsAttacking());
    EXPECT_TRUE(walker->IsMovementEnabled());
    EXPECT_TRUE(walker->IsMoving());
}

TEST_F(SwordFighterTest, KeepsWalkingWhileItSwingsUnlessTold) {
    EnemySwordAttack* fighter = MakeFighter({0, 0, 2.0f}, false);
    level->StartGameplay();
    Seconds(0.5f);
    EXPECT_TRUE(fighter->IsAttacking());
    EXPECT_TRUE(walker->IsMovementEnabled());
    EXPECT_TRUE(walker->IsMoving());
    EXPECT_LT(fighter->GetTransform()->Position().z, 1.6f);
}

}  // namespace
}  // namespace EnemyTests
