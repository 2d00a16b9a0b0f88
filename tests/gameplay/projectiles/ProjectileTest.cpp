/*
 * Drives projectiles through launch, reflection, homing, arced flight, contact and removal. A
 * typical test builds one with the fixture, calls Create to give it a direction, side and owner,
 * advances the simulation with Frames, and then reads back position, layer, flags and counted
 * sounds. Create comes before reflection or contact, because those act on the side, direction and
 * owner it stores. Expected distances follow from speed times steps of 0.02 s, so changing the
 * step or the fixture's default speed of 5 m/s shifts many of the numbers.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/enemies/EnemyTriggerCollider.h"
#include "gameplay/pickups/HealthComponent.h"
#include "tests/gameplay/projectiles/ProjectileFixture.h"

namespace ProjectileTests {
namespace {

// Drops the height, so that lengths are measured over the ground; the arc's progress depends on
// that distance alone.
glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// One launch: the side, the kind of body and the guided flag go in, the layer and the distance
// flown are expected back. At 5 m/s, five steps of 0.02 s give 0.5 m.
struct LaunchCase {
    const char* name;
    bool isPlayer;
    bool kinematic;
    bool guided;
    const char* layer;
    float distanceAfterFiveSteps;  // at 5 m/s
};

class ProjectileLaunchTest : public ProjectileTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ProjectileLaunchTest, CreatePutsItOnItsSideAndSendsItAlongTheDirection) {
    const LaunchCase& c = GetParam();
    Projectile* projectile = MakeProjectile("Knife", ProjectileType::Slicable, {0, 1, 0}, c.kinematic, 5.0f, c.guided);
    Engine::GameObject* owner = Engine::GameObject::Create("Thrower");
    // The vector has length 5, so Create has to normalise it to (0.6, 0, 0.8) before storing it as
    // the direction.
    projectile->Create({{3.0f, 0.0f, 4.0f}, c.isPlayer, owner});

    const glm::vec3 direction(0.6f, 0.0f, 0.8f);
    EXPECT_NEAR(glm::length(projectile->Direction() - direction), 0.0f, 1e-6f);
    EXPECT_EQ(projectile->GetGameObject()->Layer(), Layer(c.layer));
    // The layer must reach the child too, not just the root object.
    EXPECT_EQ(projectile->GetTransform()->Find("Spin")->GetGameObject()->Layer(), Layer(c.layer));
    EXPECT_NEAR(glm::dot(projectile->GetTransform()->Forward(), direction), 1.0f, 1e-5f);
    EXPECT_EQ(projectile->Owner(), owner);

    Frames(5);
    const glm::vec3 moved = projectile->GetTransform()->Position() - glm::vec3(0, 1, 0);
    // The same 0.5 m holds for dynamic and kinematic bodies. The full 3D length is compared, so
    // sagging under gravity would show up here and in the heading check below.
    EXPECT_NEAR(glm::length(moved), c.distanceAfterFiveSteps, 1e-3f);
    // The guided row doesn't move, and normalising a zero vector would yield NaN.
    if (c.distanceAfterFiveSteps > 0.0f) {
        EXPECT_NEAR(glm::dot(glm::normalize(moved), direction), 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ProjectileLaunchTest,
    ::testing::Values(LaunchCase{"EnemyThrown", false, false, false, "Projectile_Enemy", 0.5f},
                      LaunchCase{"PlayerThrown", true, false, false, "Projectile_Player", 0.5f},
                      LaunchCase{"KinematicMovedByTheStep", false, true, false, "Projectile_Enemy", 0.5f},
                      // An arc with no player to arc to waits where it is
                      LaunchCase{"GuidedGetsNoPush", false, false, true, "Projectile_Enemy", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, ATinyDirectionLaunchesNowhereAndTheOutlineFollowsTheFlag) {
    Projectile* projectile = MakeProjectile("Knife", ProjectileType::Slicable, {0, 1, 0});
    Engine::GameObject* shell = Engine::GameObject::Create("Outline", projectile->GetTransform());
    auto* renderer = shell->AddComponent<Engine::MeshRenderer>();
    projectile->outline = renderer;

    // A length of 0.000001 is too short to normalise: Create stores a zero direction instead of a
    // unit vector along z. At the default speed a launched projectile would be 0.5 m away after
    // the five frames below.
    projectile->Create({{0.0f, 0.0f, 0.000001f}, false, nullptr}, true);
    EXPECT_EQ(projectile->Direction(), glm::vec3(0.0f));
    EXPECT_TRUE(renderer->Enabled());
    Frames(5);
    EXPECT_NEAR(glm::length(projectile->GetTransform()->Position() - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);

    Projectile* plain = MakeProjectile("Knife", ProjectileType::Slicable, {0, 1, 0});
    Engine::GameObject* plainShell = Engine::GameObject::Create("Outline", plain->GetTransform());
    plain->outline = plainShell->AddComponent<Engine::MeshRenderer>();
    // The second argument of Create decides the outline: true above leaves the renderer enabled,
    // false here leaves it disabled.
    plain->Create({{0, 0, 1}, false, nullptr}, false);
    EXPECT_FALSE(plain->outline->Enabled());
}

// The two approach at 10 + 5 = 15 m/s over a 3 m gap, so they meet after about 0.2 s, or 10 steps;
// the 15 frames leave room for the outcome to settle. The player's knife is spent and falls, while
// the enemy's dart changes sides and homes on its thrower.
TEST_F(ProjectileTest, OppositeSidesMeetingDropThePlayersAndSendTheEnemysHomeElevenTimesAsFast) {
    Engine::GameObject* thrower = Engine::GameObject::Create("Thrower");
    thrower->GetTransform()->SetPosition({0, 1, 8});
    Projectile* knife = MakeProjectile("PlayerKnife", ProjectileType::Slicable, {0, 1, 0}, false, 10.0f);
    Projectile* dart = MakeProjectile("EnemyDart", ProjectileType::Slicable, {0, 1, 3}, false, 5.0f);
    knife->Create({{0, 0, 1}, true, nullptr});
    dart->Create({{0, 0, -1}, false, thrower});

    Frames(15);
    EXPECT_TRUE(knife->IsDestroyed());
    EXPECT_TRUE(knife->Body()->UseGravity());
    // Losing the rotator stops the spin, so the knife falls as a plain body.
    EXPECT_EQ(knife->GetGameObject()->GetComponentInChildren<Helpers::BasicRotator>(true), nullptr);

    EXPECT_FALSE(dart->IsDestroyed());
    EXPECT_TRUE(dart->IsReflected());
    EXPECT_TRUE(dart->IsPlayer());
    EXPECT_EQ(dart->GetGameObject()->Layer(), Layer("Projectile_Reflected"));
    EXPECT_TRUE(dart->Body()->IsKinematic());
    EXPECT_FALSE(dart->Body()->UseGravity());
    // The bounce adds ten times the speed to the speed itself: 5 + 5 * 10 = 55 m/s.
    EXPECT_FLOAT_EQ(dart->Speed(), 55.0f);
    // The thrower moves from owner to target, and the dart is left without an owner.
    EXPECT_EQ(dart->Target(), thrower);
    EXPECT_EQ(dart->Owner(), nullptr);
    EXPECT_EQ(CountSounds("projectile_hit_success"), 1);
    EXPECT_EQ(CountSounds("projectile_reflect"), 1);

    // 55 m/s over the 5 m or so back to the thrower
    Frames(8);
    // Eight steps at 55 m/s could cover 8.8 m, more than the way back, so resting within a
    // millimetre of the thrower shows that homing stops at its target instead of overshooting.
    EXPECT_NEAR(glm::length(dart->GetTransform()->Position() - thrower->GetTransform()->Position()), 0.0f, 1e-3f);
}

// The type decides what losing the target means: destroysItself marks the one that ends there,
// with the success sound, instead of flying on.
struct GoneThrowerCase {
    const char* name;
    ProjectileType type;
    bool destroysItself;
};

class ProjectileGoneThrowerTest : public ProjectileTest, public ::testing::WithParamInterface<GoneThrowerCase> {};

TEST_P(ProjectileGoneThrowerTest, SentBackToAThrowerThatIsThenDestroyed) {
    Engine::GameObject* thrower = Engine::GameObject::Create("Thrower");
    thrower->GetTransform()->SetPosition({2, 1, 10});
    Projectile* projectile = MakeProjectile("Shot", GetParam().type, {0, 1, 0});
    projectile->Create({{0, 0, 1}, false, thrower});
    // A factor of 1 doubles the default 5 m/s to 10 m/s, the speed used in the distance check
    // below.
    projectile->ReflectBackToOwner(1.0f);
    ASSERT_EQ(projectile->Target(), thrower);
    Frames(2);

    Engine::Object::Destroy(thrower);
    // The loss is noticed during a step, so one frame has to pass after the thrower is destroyed.
    Frames(1);
    EXPECT_EQ(projectile->IsDestroyed(), GetParam().destroysItself);
    EXPECT_EQ(CountSounds("projectile_hit_success"), GetParam().destroysItself ? 1 : 0);

    // With no target a kinematic projectile flies on along its creation direction
    const glm::vec3 before = projectile->GetTransform()->Position();
    Frames(5);
    const glm::vec3 moved = projectile->GetTransform()->Position() - before;
    // Five steps at 10 m/s make 1 m along +z, with no sideways part, although the two homing steps
    // before had headed for x = 2. This holds for the row marked as destroyed as well: its object
    // still exists and keeps moving.
    EXPECT_NEAR(glm::length(moved - glm::vec3(0.0f, 0.0f, 10.0f * 5 * kStep)), 0.0f, 1e-3f);
    // The count must not have grown over the extra five frames: the missing target is handled
    // once, not again at each step.
    EXPECT_EQ(CountSounds("projectile_hit_success"), GetParam().destroysItself ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Types, ProjectileGoneThrowerTest,
                         ::testing::Values(GoneThrowerCase{"SentBack", ProjectileType::ReflectBackToAttacker, true},
                                           GoneThrowerCase{"Reflectable", ProjectileType::Reflectable, false},
                                           GoneThrowerCase{"Slicable", ProjectileType::Slicable, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, SendingBackToAThrowerAlreadyGoneDestroysItAtOnceAndOnlyTheFirstSendingCounts) {
    Engine::GameObject* thrower = Engine::GameObject::Create("Thrower");
    Projectile* orphan = MakeProjectile("Orphan", ProjectileType::ReflectBackToAttacker, {0, 1, 0});
    orphan->Create({{0, 0, 1}, false, thrower});
    Engine::Object::Destroy(thrower);
    // No frame runs between destroying the thrower and this call, so ReflectBackToOwner has to
    // find the owner gone by itself. It then ends the projectile without marking it reflected or
    // playing the reflect sound.
    orphan->ReflectBackToOwner(10.0f);
    EXPECT_TRUE(orphan->IsDestroyed());
    EXPECT_FALSE(orphan->IsReflected());
    EXPECT_EQ(CountSounds("projectile_reflect"), 0);

    Engine::GameObject* other = Engine::GameObject::Create("Other");
    Projectile* shot = MakeProjectile("Shot", ProjectileType::ReflectBackToAttacker, {0, 1, 0});
    shot->Create({{0, 0, 1}, false, other});
    shot->ReflectBackToOwner(10.0f);
    // The repeated call must change nothing. Applied twice, the factor would take 5 m/s to 55 and
    // then to 605; the sound count of 1 covers both projectiles, as the orphan made none.
    shot->ReflectBackToOwner(10.0f);
    EXPECT_FLOAT_EQ(shot->Speed(), 55.0f);
    EXPECT_TRUE(shot->IsPlayer());
    EXPECT_EQ(CountSounds("projectile_reflect"), 1);
}

// Unlike sending back, Reflect may be repeated: the side flips from enemy to player and back
// again, while the layer stays the reflected one both times, so the layer alone doesn't tell whose
// projectile it is.
TEST_F(ProjectileTest, ReflectFlipsTheSideEachTimeAndPushesAgainstTheDirection) {
    WriteMarker("effects/Flash", "Flash");
    Projectile* star = MakeProjectile("Star", ProjectileType::Reflectable, {0, 1, 5}, false, 5.0f);
    star->m_spawnOnReflect.address = "effects/Flash";
    star->Create({{0, 0, -1}, false, nullptr});
    Frames(1);

    star->Reflect(10.0f);
    EXPECT_TRUE(star->IsPlayer());
    EXPECT_EQ(star->GetGameObject()->Layer(), Layer("Projectile_Reflected"));
    const std::vector<Engine::GameObject*> flashes = ChildrenNamed("Flash(Clone)");
    ASSERT_EQ(flashes.size(), 1u);
    // Compared before another frame runs, while the star is still where the effect was spawned.
    EXPECT_NEAR(glm::length(flashes[0]->GetTransform()->Position() - star->GetTransform()->Position()), 0.0f, 1e-5f);
    // The push reaches the body's velocity in the next step. It is added to the flight rather than
    // mirroring it, so a push weaker than the current speed would merely slow the star.
    Frames(1);
    EXPECT_NEAR(star->Body()->Velocity().z, 5.0f, 1e-3f);  // -5 + 10

    star->Reflect(10.0f);
    EXPECT_FALSE(star->IsPlayer());
    EXPECT_EQ(star->GetGameObject()->Layer(), Layer("Projectile_Reflected"));
    EXPECT_EQ(CountSounds("projectile_reflect"), 2);
}

// One way of turning a shot back: sendBack picks ReflectBackToOwner, which homes on the archer,
// and otherwise Reflect pushes it back in a straight line.
struct HitVolumeCase {
    const char* name;
    ProjectileType type;
    bool sendBack;  // else batted away
};

class ProjectileHitVolumeTest : public ProjectileTest, public ::testing::WithParamInterface<HitVolumeCase> {};

// The archer stands at z = 10 with 3 hit points and a hit volume; its shot is turned back at it
TEST_P(ProjectileHitVolumeTest, AReflectedProjectileHurtsTheEnemyThroughItsHitVolume) {
    Engine::GameObject* archer = Engine::GameObject::Create("Archer");
    archer->SetLayer(Layer("Enemy"));
    archer->GetTransform()->SetPosition({0, 0, 10});
    auto* body = archer->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* health = archer->AddComponent<Game::Pickups::HealthComponent>();
    auto* enemy = archer->AddComponent<Game::Enemies::Enemy>();
    Engine::GameObject* aim = Engine::GameObject::Create("Aim", archer->GetTransform());
    aim->GetTransform()->SetLocalPosition({0, 1.2f, 0});
    // Gives shots aimed at this enemy a point 1.2 m up, the height the shot also flies at, so both
    // ways of returning it cross the hit volume.
    enemy->m_projectileTargetTrans = aim->GetTransform();
    Engine::GameObject* volume = Engine::GameObject::Create("HitVolume", archer->GetTransform());
    volume->SetLayer(Layer("Enemy"));
    auto* box = volume->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({1.0f, 2.0f, 1.0f});
    // With a size of 2 m in height and 1 m in depth, the box spans y from 0 to 2 and z from 9.5 to
    // 10.5 in the world.
    box->SetCenter({0.0f, 1.0f, 0.0f});
    volume->AddComponent<Game::Enemies::EnemyTriggerCollider>();
    ASSERT_EQ(health->Health(), 3);

    Projectile* shot = MakeProjectile("Shot", GetParam().type, {0, 1.2f, 7});
    shot->Create({{0, 0, -1}, false, archer});
    Frames(2);
    if (GetParam().sendBack) shot->ReflectBackToOwner(1.0f);
    else shot->Reflect(10.0f);

    // After two steps the shot is at z = 6.8, 2.7 m short of the box. Sent back at 5 + 5 = 10 m/s
    // it needs about 14 steps, batted away at -5 + 10 = 5 m/s about 27, so 40 cover both.
    Frames(40);
    // One point, not more, even though frames go on running after the first touch.
    EXPECT_EQ(health->Health(), 2);
    EXPECT_TRUE(shot->IsDestroyed());
    EXPECT_EQ(CountSounds("projectile_hit_success"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProjectileHitVolumeTest,
                         ::testing::Values(HitVolumeCase{"SentBack", ProjectileType::ReflectBackToAttacker, true},
                                           HitVolumeCase{"BattedAway", ProjectileType::Reflectable, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, HomingFollowsATargetThatMoves) {
    Engine::GameObject* thrower = Engine::GameObject::Create("Thrower");
    thrower->GetTransform()->SetPosition({0, 1, 10});
    Projectile* shot = MakeProjectile("Bomb", ProjectileType::ReflectBackToAttacker, {0, 1, 0});
    shot->Create({{0, 0, 1}, false, thrower});
    shot->ReflectBackToOwner(1.0f);  // 10 m/s

    bool reached = false;
    // The cap of 100 frames ends the loop if homing fails. Chasing a target that walks at 3 m/s
    // from 10 m away takes about 1.1 s, or 55 steps.
    for (int frame = 0; frame < 100 && !reached; ++frame) {
        // The thrower walks sideways at 3 m/s; each step heads at where it stands now
        const glm::vec3 before = shot->GetTransform()->Position();
        const glm::vec3 aim = thrower->GetTransform()->Position();
        Frames(1);
        const glm::vec3 moved = shot->GetTransform()->Position() - before;
        // One step covers 0.2 m. Closer than that the projectile may arrive partway through it, so
        // length and heading are no longer compared and the chase counts as finished.
        if (glm::length(aim - before) > 0.2f) {
            EXPECT_NEAR(glm::length(moved), 10.0f * kStep, 1e-3f) << "frame " << frame;
            EXPECT_NEAR(glm::dot(glm::normalize(moved), glm::normalize(aim - before)), 1.0f, 1e-4f)
                << "frame " << frame;
        } else {
            reached = true;
        }
        // Moved after the checks, so that the step just taken is judged against the position it
        // could see.
        thrower->GetTransform()->SetPosition(aim + glm::vec3(3.0f * kStep, 0.0f, 0.0f));
    }
    EXPECT_TRUE(reached);
}

// The arrow leaves 1.5 m up beside a thrower at the origin for the player's throw target at
// (0, 1, 10); its curve rises 0.75 m at half way and ends 0.5 m down, on the target's height
TEST_F(ProjectileTest, TheArcKeepsItsHeightProfileLandsOnTheThrowTargetAndFallsOnceItIsPast) {
    MakePlayer({0, 0, 10});
    Engine::GameObject* thrower = Engine::GameObject::Create("Thrower");
    Projectile* arrow = MakeProjectile("Arrow", ProjectileType::Slicable, {0, 1.5f, 0}, false, 6.0f, true);
    // The curve gives a height relative to the launch point over progress from 0 to 1: 1.5 + 0.75
    // = 2.25 m at half way and 1.5 - 0.5 = 1 m at the end.
    arrow->m_guidedMissileCurve =
        Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 0.75f, 0.0f, 0.0f}, {1.0f, -0.5f, -3.0f, -3.0f}});
    arrow->Create({{0, 0, 1}, false, thrower});

    const glm::vec3 target(0, 1, 10);
    float highest = 0.0f;
    int frame = 0;
    // The 0.1 m limit lies just under the 0.12 m the arrow covers per step at 6 m/s; 200 frames
    // bound the loop if it misses.
    for (; frame < 200 && glm::length(target - arrow->GetTransform()->Position()) > 0.1f; ++frame) {
        const glm::vec3 before = arrow->GetTransform()->Position();
        // Progress is the share of the 10 m ground distance already covered: with 5 m left it is
        // 0.5. It is taken before the step, because the height after a step follows from where
        // that step began. The min keeps it from going negative.
        const float progress = 1.0f - std::min(1.0f, glm::length(Flat(target - before)) / 10.0f);
        Frames(1);
        const glm::vec3 after = arrow->GetTransform()->Position();
        // The first step only takes the player as its target
        if (frame > 0) {
            EXPECT_NEAR(after.y, 1.5f + arrow->m_guidedMissileCurve.Evaluate(progress), 1e-4f) << frame;
        }
        highest = std::max(highest, after.y);
    }
    EXPECT_LE(glm::length(target - arrow->GetTransform()->Position()), 0.1f);
    EXPECT_NEAR(highest, 2.25f, 0.05f);
    // The 6 m/s apply to ground distance, not to the length of the curved path: 10 / 6 is about
    // 1.67 s, or 83 steps.
    EXPECT_NEAR(frame * kStep, 10.0f / 6.0f, 0.1f);
    EXPECT_FALSE(arrow->Body()->UseGravity());

    // The player steps back under it: the arc's progress drops, and it falls where it is
    player->GetTransform()->SetPosition({0, 0, 9});
    const glm::vec3 overhead = arrow->GetTransform()->Position();
    Frames(10);
    EXPECT_TRUE(arrow->Body()->UseGravity());
    EXPECT_LT(arrow->GetTransform()->Position().y, overhead.y - 0.1f);
    // Falling is straight down: once the arc is given up, no forward speed is left over.
    EXPECT_NEAR(glm::length(Flat(arrow->GetTransform()->Position() - overhead)), 0.0f, 1e-3f);
}

TEST_F(ProjectileTest, TheArcAimsAtTheThrowTargetPlusAnOffsetDrawnOnceWithinItsHalfRanges) {
    MakePlayer({0, 0, 10});
    std::vector<glm::vec3> offsets;
    for (int i = 0; i < 20; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Arrow");
        // Kept inactive while the component is added and its fields are set, so that activation
        // finds the guided flag and the offset ranges already in place.
        object->SetActive(false);
        auto* arrow = object->AddComponent<Projectile>();
        arrow->m_guidedMissile = true;
        arrow->m_rndTargetOffset = {0.4f, 0.2f, 0.0f};
        object->SetActive(true);
        arrow->Create({{0, 0, 1}, false, nullptr});
        Frames(1);
        const glm::vec3 offset = arrow->RandomTargetOffset();
        // The configured values are half ranges: 0.4 allows x from -0.4 to 0.4, and a range of 0
        // has to give exactly 0.
        EXPECT_LE(std::abs(offset.x), 0.4f);
        EXPECT_LE(std::abs(offset.y), 0.2f);
        EXPECT_EQ(offset.z, 0.0f);
        EXPECT_EQ(arrow->Target(), player->GetGameObject());
        EXPECT_NEAR(glm::length(arrow->GetThrowtargetPos() - (glm::vec3(0, 1, 10) + offset)), 0.0f, 1e-5f);
        offsets.push_back(offset);
    }
    // Two independent draws practically can't be equal, so equal ends would mean that the offset
    // isn't random from one arrow to the next.
    EXPECT_NE(offsets.front(), offsets.back());
}

TEST_F(ProjectileTest, DestroySuccessPlaysOnceAndTheObjectGoesAfterTheConfiguredDelay) {
    gameConfig.m_projectileDestroyDelay = 0.5f;
    Projectile* projectile = MakeProjectile("Knife", ProjectileType::Slicable, {0, 1, 0});
    // A handle tests false once its object is gone, which a raw pointer couldn't show.
    Engine::Handle<Engine::GameObject> object = projectile->GetGameObject();
    projectile->Create({{0, 0, 1}, false, nullptr});
    projectile->DestroySuccess();
    // The second call must neither repeat the sound nor put off the removal.
    projectile->DestroySuccess();
    EXPECT_EQ(CountSounds("projectile_hit_success"), 1);

    // Half a second is 25 steps. Checking at 23 and 26 leaves a little slack for the exact frame
    // in which the object goes.
    Frames(23);
    EXPECT_TRUE(object);
    Frames(3);
    EXPECT_FALSE(object);
}

// One touch: the side and the touched layer go in; the rest is expected back. To shrink means a
// scale of 0.01, to drop means gravity on and the rotator removed.
struct ContactCase {
    const char* name;
    bool isPlayer;
    const char* layer;
    bool spawnsEffect;
    bool shrinks;
    bool drops;
};

class ProjectileContactTest : public ProjectileTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ProjectileContactTest, WhatATouchDoesDependsOnTheLayerTouchedAndTheSide) {
    const ContactCase& c = GetParam();
    WriteMarker("effects/Spark", "Spark");
    Projectile* projectile = MakeProjectile("Knife", ProjectileType::Slicable, {1, 2, 3});
    projectile->m_onSuccessHitObjToSpawn.address = "effects/Spark";
    projectile->GetTransform()->SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    projectile->Create({{0, 0, 1}, c.isPlayer, nullptr});

    // The handler is called directly and no frame follows, so the effect, the scale and the loss
    // of the rotator must be there when it returns.
    projectile->OnCollisionEnter(TouchBy(c.layer));
    const std::vector<Engine::GameObject*> sparks = ChildrenNamed("Spark(Clone)");
    ASSERT_EQ(sparks.size(), c.spawnsEffect ? 1u : 0u);
    if (c.spawnsEffect) {
        EXPECT_NEAR(glm::length(sparks[0]->GetTransform()->Position() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
        // A unit quaternion with w of 1 or -1 stands for no rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(sparks[0]->GetTransform()->Rotation().w), 1.0f, 1e-6f);
    }
    EXPECT_EQ(projectile->GetTransform()->LocalScale(), c.shrinks ? glm::vec3(0.01f) : glm::vec3(1.0f));
    EXPECT_EQ(projectile->Body()->UseGravity(), c.drops);
    EXPECT_EQ(projectile->GetGameObject()->GetComponentInChildren<Helpers::BasicRotator>(true) == nullptr, c.drops);
    // Touching something doesn't by itself mark the projectile destroyed, not even when it shrinks
    // or drops.
    EXPECT_FALSE(projectile->IsDestroyed());
}

// The last two rows differ in side alone: on the same Default layer the player's knife drops,
// while the enemy's shot is left unchanged.
INSTANTIATE_TEST_SUITE_P(Layers, ProjectileContactTest,
                         ::testing::Values(ContactCase{"EnemyShotHitsThePlayer", false, "Player", true, true, false},
                                           ContactCase{"KnifeHitsAnEnemyBody", true, "Enemy", true, false, true},
                                           ContactCase{"KnifeHitsTheGround", true, "Default", false, false, true},
                                           ContactCase{"EnemyShotHitsTheGround", false, "Default", false, false,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ProjectileTests
