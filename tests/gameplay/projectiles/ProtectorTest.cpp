/*
 * Drives a shield's collision handling directly and checks what it does to a sword, to a thrown
 * projectile and to the enemy holding it. The fixture builds the shield, the sword and its blade
 * afresh before a test, and the tests then call `HandleCollision` or the projectile's
 * `OnCollisionEnter` by hand. Immediate effects such as sounds, input state and health are read
 * straight after the call. The animator's reaction and the return of the sword's input need frames
 * to run first.
 */
#include <string>

#include "core/config/SwordConfig.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/projectiles/Protector.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "gameplay/sword/SwordInputEnabler.h"
#include "tests/gameplay/projectiles/ProjectileFixture.h"

namespace ProjectileTests {
namespace {

using Game::Projectiles::Protector;

// A shield with its block reaction and a hit effect authored turned a quarter about Y; a
// sword whose blade (on the layer "Sword") carries the collision handler. The sword component
// itself is switched off: only what the shield does to it is looked at here
class ProtectorTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        // The trigger leads from Idle to Blocked with no blend time, and Blocked has no way out.
        // One block therefore leaves a lasting mark that can be read in any later frame.
        WriteAsset("shields/Reaction", R"({"kind": "config", "type": "AnimatorController", "fields": {
            "parameters": [{"name": "blocked", "type": "Trigger"}],
            "clips": [{"name": "Still", "length": 1, "curves": []}],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": "Still", "transitions": [
                    {"to": "Blocked", "duration": 0, "conditions": [{"parameter": "blocked", "mode": "If"}]}]},
                {"name": "Blocked", "clip": "Still", "transitions": []}]}]}})");
        WriteAsset("effects/Clang", R"({"kind": "template", "root": {"name": "Clang", "rotation": [0, 90, 0]}})");
        // Both numbers reappear in the expectations: 500 is the upward delta after a knockback,
        // and 0.25 s falls between the 12th and the 14th frame of the block test.
        gameConfig.m_swordInputSpeedOnBlockedHit = 500.0f;
        gameConfig.m_timeReenableSwordInput = 0.25f;

        shieldObject = Engine::GameObject::Create("Shield");
        shieldObject->SetLayer(Layer("Protector"));
        // Kept inactive while it is assembled, so that the controller and the effect reference are
        // already set when the components become active.
        shieldObject->SetActive(false);
        animator = shieldObject->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AssetRef<Engine::AnimatorController>{"shields/Reaction"});
        shield = shieldObject->AddComponent<Protector>();
        shield->m_objToSpawnOnSwordHit = {"effects/Clang"};
        shieldObject->SetActive(true);

        Engine::GameObject* swordObject = Engine::GameObject::Create("Sword");
        sword = swordObject->AddComponent<Game::Players::Sword>();
        sword->SetEnabled(false);
        blade = Engine::GameObject::Create("Blade", swordObject->GetTransform());
        blade->SetLayer(Layer("Sword"));
        handler = blade->AddComponent<Game::Players::SwordCollisionHandler>();
        // Finds the blade's handler when it wakes
        enabler = swordObject->AddComponent<Game::Players::SwordInputEnabler>();
        sword->swordCollisionHandler = handler;
        // A recognisable delta that is not zero: a knockback must replace it, and a block without
        // one must leave it as it is.
        sword->SetMouseDelta({3.0f, 4.0f});
    }

    void TearDown() override {
        // The time scale is global, so the block test's slow motion would otherwise carry over
        // into later tests.
        Engine::Time::SetTimeScale(1.0f);
        ProjectileTest::TearDown();
    }

    // Meaningful only once a frame has run after the hit, since the animator has to act on the
    // trigger first.
    bool ReactionPlayed() const { return animator->GetCurrentAnimatorStateInfo(0).IsName("Blocked"); }

    Engine::GameObject* shieldObject = nullptr;
    Engine::Animator* animator = nullptr;
    Protector* shield = nullptr;
    Game::Players::Sword* sword = nullptr;
    Game::Players::SwordInputEnabler* enabler = nullptr;
    Engine::GameObject* blade = nullptr;
    Game::Players::SwordCollisionHandler* handler = nullptr;
};

// One combination of the shield's two switches, with the sword state expected right after the hit.
struct BlockCase {
    const char* name;
    bool disableInput;
    bool knockback;
    bool inputTaken;
    glm::vec2 deltaAfter;
};

// The parameter interface is added here and not in the base fixture, because plain `TEST_F` tests
// use that fixture too.
class ProtectorBlockTest : public ProtectorTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ProtectorBlockTest, TheShieldBlocksTheSwordAndGivesItsInputBackAfterTheConfiguredRealTime) {
    const BlockCase& c = GetParam();
    shield->m_disableInput = c.disableInput;
    shield->m_knockbackSword = c.knockback;
    // Slow motion does not stretch the wait
    Engine::Time::SetTimeScale(0.2f);

    shield->HandleCollision(blade, {1, 2, 3});
    EXPECT_EQ(sword->IsInputEnabled(), !c.inputTaken);
    EXPECT_EQ(handler->Enabled(), !c.inputTaken);
    EXPECT_EQ(sword->MouseDelta(), c.deltaAfter);
    EXPECT_EQ(CountSounds("hit_protector"), 1);
    EXPECT_EQ(Vibrations(), 1);
    const std::vector<Engine::GameObject*> effects = ChildrenNamed("Clang(Clone)");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(glm::length(effects[0]->GetTransform()->Position() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // Forward (0, 0, 1) turned 90 degrees about Y is (1, 0, 0), so the effect has kept its
    // authored rotation.
    EXPECT_NEAR(glm::dot(effects[0]->GetTransform()->Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
    Frames(1);
    EXPECT_TRUE(ReactionPlayed());

    // With the frame above this makes 12 frames of 0.02 s, just short of the 0.25 s wait. Two more
    // reach 0.28 s, while scaled time is then only 0.056 s, so a wait on scaled time would still
    // be running.
    Frames(11);  // 0.24 s of real time
    EXPECT_EQ(sword->IsInputEnabled(), !c.inputTaken);
    Frames(2);
    EXPECT_TRUE(sword->IsInputEnabled());
    EXPECT_TRUE(handler->Enabled());
}

// `OnlyClangs` asks for knockback but leaves input on, and its delta stays (3, 4): the knockback
// applies only together with the input block.
INSTANTIATE_TEST_SUITE_P(Shields, ProtectorBlockTest,
                         ::testing::Values(BlockCase{"KnocksAway", true, true, true, {0.0f, 500.0f}},
                                           BlockCase{"HoldsStill", true, false, true, {3.0f, 4.0f}},
                                           BlockCase{"OnlyClangs", false, true, false, {3.0f, 4.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectorTest, AProjectileStrikingTheShieldGetsOnlyTheClangNotTheBlock) {
    Projectile* knife = MakeProjectile("Knife", ProjectileType::Slicable, {0, 1, 0});
    shield->HandleCollision(knife->GetGameObject(), {0, 1, 1});
    EXPECT_TRUE(sword->IsInputEnabled());
    EXPECT_TRUE(handler->Enabled());
    EXPECT_EQ(CountSounds("hit_protector"), 1);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_EQ(ChildrenNamed("Clang(Clone)").size(), 1u);
    Frames(1);
    EXPECT_TRUE(ReactionPlayed());
}

struct ShieldHitCase {
    const char* name;
    bool onEnemy;
    int shieldHealthHits;  // -1: the shield has no hit points
    // Not checked when the shield has no health component, so the 0 in those rows carries no
    // meaning.
    int shieldHealthAfter;
    int enemyHealthAfter;
};

class ProtectorProjectileTest : public ProtectorTest, public ::testing::WithParamInterface<ShieldHitCase> {};

// The knight has 3 hit points and holds the shield; a thrown knife strikes the shield
TEST_P(ProtectorProjectileTest, TheShieldTakesProjectileHitsForItsEnemy) {
    const ShieldHitCase& c = GetParam();
    Engine::GameObject* knight = Engine::GameObject::Create("Knight");
    knight->SetLayer(Layer("Enemy"));
    auto* enemyHealth = knight->AddComponent<Game::Pickups::HealthComponent>();
    knight->AddComponent<Game::Enemies::Enemy>();
    // This parent link is all that ties the shield to the knight. Without it the hit has no enemy
    // to reach.
    if (c.onEnemy) shieldObject->GetTransform()->SetParent(knight->GetTransform());
    Game::Pickups::HealthComponent* shieldHealth = nullptr;
    if (c.shieldHealthHits >= 0) {
        shieldHealth = shieldObject->AddComponent<Game::Pickups::HealthComponent>();
        // Damage taken before the knife arrives: two hits bring the shield from 3 points to 1.
        for (int i = 0; i < c.shieldHealthHits; ++i) shieldHealth->TakeDamage(1);
    }

    Projectile* knife = MakeProjectile("Knife", ProjectileType::Slicable, {0, 1, 0});
    knife->Create({{0, 0, 1}, true, nullptr});
    // The contact is filled in by hand, so the outcome does not depend on a physics step bringing
    // the two together.
    Engine::Collision strike;
    strike.collider = shieldObject->AddComponent<Engine::BoxCollider>();
    strike.gameObject = shieldObject;
    strike.contactCount = 1;
    strike.contacts[0].point = {0, 1, 1};
    knife->OnCollisionEnter(strike);

    EXPECT_TRUE(knife->IsDestroyed());
    EXPECT_TRUE(knife->Body()->UseGravity());
    EXPECT_EQ(CountSounds("hit_protector"), 1);
    EXPECT_EQ(CountSounds("projectile_hit_success"), 1);
    if (shieldHealth) {
        EXPECT_EQ(shieldHealth->Health(), c.shieldHealthAfter);
    }
    EXPECT_EQ(enemyHealth->Health(), c.enemyHealthAfter);
    EXPECT_TRUE(sword->IsInputEnabled());
}

// With 3 points the shield pays for the hit itself and drops to 2. With 1 left it keeps that point
// and the knight goes from 3 to 2, just as when the shield has no points at all.
INSTANTIATE_TEST_SUITE_P(Shields, ProtectorProjectileTest,
                         ::testing::Values(ShieldHitCase{"PointsToSpare", true, 0, 2, 3},
                                           ShieldHitCase{"LastPointPassesTheHitOn", true, 2, 1, 2},
                                           ShieldHitCase{"NoPointsPassesTheHitOn", true, -1, 0, 2},
                                           ShieldHitCase{"LooseShield", false, -1, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ProjectileTests
