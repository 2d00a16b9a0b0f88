/*
 * Plays out the ways an enemy can lose health, die or leave the level, using plain enemies put
 * together by the fixture. A test usually calls an Enemy method directly, checks what changed at
 * once, then runs a few frames to see what the engine does later, such as destroying objects or
 * playing queued tweens. Deaths and removals are kept apart throughout: a death is heard by
 * listeners and makes a sound, while a removal alone leaves only an effect. The later suites
 * change the level's name or its enemies to cover coin drops and the winning of boss levels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/SlowMotionConfig.h"
#include "core/pool/DestroyTimer.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "flow/cameras/CameraTarget.h"
#include "gameplay/enemies/EnemyMovement.h"
#include "gameplay/enemies/EnemyTriggerCollider.h"
#include "gameplay/projectiles/ProjectileSpawner.h"
#include "tests/gameplay/enemies/EnemyFixture.h"

namespace EnemyTests {
namespace {

using Game::Enemies::EnemyState;

// Counts the level's direct children only. Unlike CountUnderLevel it does not skip objects that
// are being destroyed, so run a frame first if some may be on their way out.
int CountOnLayer(const LevelManager& level, const char* layer) {
    int count = 0;
    for (Engine::Transform* child : level.GetTransform()->Children())
        if (child->GetGameObject()->Layer() == Engine::Layers::NameToLayer(layer)) ++count;
    return count;
}

class EnemyTest : public EnemyFixture {};

// Health goes 3, 2, 1 with the enemy still idle, and the third hit changes its state within the
// same call. Only the destruction of the object needs a frame.
TEST_F(EnemyTest, ThreeHitPointsTakeTwoHitsAndTheThirdCutsItInTwo) {
    // The mesh gives the cut something to divide into two pieces.
    Enemy* enemy = MakeEnemy("Brute", {0, 0, 6}, {.health = true, .mesh = true});
    Engine::Handle<Engine::GameObject> object = enemy->GetGameObject();
    auto* health = object->GetComponent<Game::Pickups::HealthComponent>();
    ASSERT_EQ(health->Health(), 3);

    const glm::vec3 up(0, 1, 0), contact(0, 1, 6), normal(0, 0, -1);
    enemy->TakeDamageAndSliceOnDeath(up, contact, normal);
    EXPECT_EQ(health->Health(), 2);
    enemy->TakeDamageAndSliceOnDeath(up, contact, normal);
    EXPECT_EQ(health->Health(), 1);
    EXPECT_EQ(enemy->State(), EnemyState::Idle);
    EXPECT_TRUE(died.empty());

    enemy->TakeDamageAndSliceOnDeath(up, contact, normal);
    EXPECT_EQ(enemy->State(), EnemyState::Removed);
    EXPECT_EQ(died.size(), 1u);
    EXPECT_EQ(Count(sounds, "enemy_death"), 1);
    Frames(1);
    EXPECT_FALSE(object) << "the cut destroys the enemy";
    EXPECT_EQ(CountOnLayer(*level, "SlicedPart"), 2);
}

// The checks right after OnDeath run without a frame in between, so the reaction has to finish
// inside that call. Only the stand-alone camera target is followed over time.
TEST_F(EnemyTest, TheDeathReactionSwitchesTheEnemyOffAndLeavesTheCameraTargetForAWhile) {
    auto slowMotion = std::make_shared<Data::Configs::SlowMotionConfig>();
    slowMotion->duration = 1.0f;
    Engine::GameObject* timeObject = Engine::GameObject::Create("TimeScale");
    auto* timeScale = timeObject->AddComponent<Helpers::TimeScaleManager>();
    timeScale->SetSlowMotionConfig(slowMotion);

    Game::Enemies::EnemyMovement* walker = nullptr;
    Game::Levels::CameraTarget* target = nullptr;
    // The body starts dynamic, otherwise the later check that death makes it kinematic would pass
    // without proving anything. The lambda runs inside MakeEnemy, so `walker` and `target` are set
    // when it returns.
    Enemy* enemy = MakeEnemy("Walker", {0, 0, 6}, {.kinematic = false}, [&](Engine::GameObject& object) {
        walker = object.AddComponent<Game::Enemies::EnemyMovement>();
        Engine::GameObject* targetObject = Engine::GameObject::Create("CameraTarget", object.GetTransform());
        targetObject->GetTransform()->SetLocalPosition({0, 1.5f, 0});
        target = targetObject->AddComponent<Game::Levels::CameraTarget>();
        target->SetMaxRange(12.0f);
    });
    Engine::GameObject* object = enemy->GetGameObject();
    enemy->m_cameraTargetDurationAfterDeath = 0.5f;
    enemy->m_slowMotionDurationAfterDeath = 2.0f;
    Frames(1);

    // A copy taken before the death, since the temporary target has to appear exactly where the
    // camera was looking: (0, 1.5, 6).
    const glm::vec3 lookedAt = target->GetTransform()->Position();
    enemy->OnDeath();
    EXPECT_FALSE(object->GetComponent<Engine::CapsuleCollider>()->Enabled());
    EXPECT_TRUE(object->GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(walker->Enabled());
    EXPECT_FALSE(target->Enabled());
    EXPECT_TRUE(timeScale->IsSlowMotionEnabled());

    Engine::Transform* temp = level->GetTransform()->Find("TempCameraTarget");
    ASSERT_NE(temp, nullptr);
    EXPECT_NEAR(glm::distance(temp->Position(), lookedAt), 0.0f, 1e-4f);
    auto* lingering = temp->GetGameObject()->GetComponent<Game::Levels::CameraTarget>();
    ASSERT_NE(lingering, nullptr);
    // The range was set on the original target only, so finding 12 here shows that it is carried
    // over.
    EXPECT_FLOAT_EQ(lingering->MaxRange(), 12.0f);
    Engine::Handle<Engine::GameObject> tempObject = temp->GetGameObject();
    // Half a second is 25 frames. The two checks fall after 20 and 30 frames, one on each side of
    // it.
    Seconds(0.4f);
    EXPECT_TRUE(tempObject);
    Seconds(0.2f);
    EXPECT_FALSE(tempObject) << "gone after its half second";
}

// One enemy is cut first and then told of its death twice more, the other dies first and is cut
// afterwards. Both may be reported only once, in the order of their first death.
TEST_F(EnemyTest, DeathListenersHearEachDeathOnceHoweverItComes) {
    Enemy* cut = MakeEnemy("Cut", {0, 0, 5});
    Enemy* twice = MakeEnemy("Twice", {1, 0, 5});
    int again = 0;
    // The listener captures a local variable by reference, so it has to be unsubscribed before the
    // test ends.
    int extra = Enemy::SubscribeEnemyDied([&](Enemy&) { ++again; });

    cut->GetGameObject()->GetComponent<Game::Slicing::Slicable>()->Slice();
    cut->OnSliced();
    cut->OnDeath();
    twice->OnDeath();
    twice->GetGameObject()->GetComponent<Game::Slicing::Slicable>()->Slice();
    EXPECT_EQ(died, (std::vector<Enemy*>{cut, twice}));
    EXPECT_EQ(again, 2);
    EXPECT_EQ(Count(sounds, "enemy_death"), 2);

    Enemy::UnsubscribeEnemyDied(extra);
    // After the unsubscribe, the fixture's own listener hears this death and `died` grows to 3,
    // while `again` stays at 2.
    MakeEnemy("Third", {2, 0, 5})->OnDeath();
    EXPECT_EQ(died.size(), 3u);
    EXPECT_EQ(again, 2);
}

TEST_F(EnemyTest, AnEnemyBelowTheKillHeightIsRemovedOnceWithItsEffect) {
    Enemy* enemy = MakeEnemy("Faller", {0, 0, 5});
    Engine::Handle<Engine::GameObject> object = enemy->GetGameObject();
    Frames(3);
    EXPECT_EQ(enemy->State(), EnemyState::Idle);

    // Held below the kill height: every frame sees it there until its removal sequence ends
    object->GetTransform()->SetPosition({0, -10.5f, 5});
    Frames(1);
    EXPECT_TRUE(enemy->IsRemoved());
    // Remove is called again in each round to show that repeated requests do not queue a second
    // effect. Testing `object` first keeps the loop from using the enemy after it is gone.
    for (int i = 0; i < 5 && object; ++i) {
        enemy->Remove();
        Frames(1);
    }
    EXPECT_FALSE(object) << "the removal sequence destroys the enemy";
    EXPECT_EQ(CountUnderLevel("TestPoof(Clone)"), 1);
    Engine::Transform* poof = level->GetTransform()->Find("TestPoof(Clone)");
    ASSERT_NE(poof, nullptr);
    // The effect belongs where the enemy was, even that far below the level.
    EXPECT_NEAR(poof->Position().y, -10.5f, 1e-4f);
    EXPECT_TRUE(died.empty()) << "falling out of the level is no kill";
    EXPECT_EQ(Count(sounds, "enemy_death"), 0);
}

TEST_F(EnemyTest, AnEnemyAtTheKillHeightStays) {
    Enemy* enemy = MakeEnemy("Edge", {0, -10.0f, 5});
    Frames(5);
    EXPECT_FALSE(enemy->IsRemoved());
}

// Without a Slicable there is nothing to cut, so the killing hit counts as a death and the enemy
// leaves through the removal effect instead of in pieces.
TEST_F(EnemyTest, AKillingProjectileHitOnAnEnemyThatCannotBeCutKillsAndRemovesIt) {
    Enemy* enemy = MakeEnemy("Uncuttable", {0, 0, 5}, {.slicable = false});
    Engine::Handle<Engine::GameObject> object = enemy->GetGameObject();
    enemy->TakeDamageAndSliceOnDeath({0, 1, 0}, {0, 1, 5}, {0, 0, -1});
    EXPECT_TRUE(enemy->IsRemoved());
    EXPECT_EQ(died.size(), 1u);
    Frames(3);
    EXPECT_FALSE(object);
    EXPECT_EQ(CountUnderLevel("TestPoof(Clone)"), 1);
}

TEST_F(EnemyTest, QueuedTweensPlayOneAtATime) {
    Enemy* enemy = MakeEnemy("Queue", {0, 0, 5});
    std::vector<std::string> events;
    // The name is captured by value because the parameter is gone once this lambda returns, long
    // before the callbacks run. OnKill also fires when a sequence simply reaches its end, so it
    // marks the end in both cases.
    auto step = [&](const std::string& name) {
        Engine::Sequence sequence = Engine::Sequence::Create();
        sequence.AppendInterval(0.5f)
            .OnStart([&events, name] { events.push_back(name + " start"); })
            .OnKill([&events, name] { events.push_back(name + " end"); });
        return sequence;
    };
    Engine::Sequence first = step("first");
    Engine::Sequence second = step("second");
    enemy->EnqueueTween(first);
    enemy->EnqueueTween(second);
    // Both are still waiting here: a tween is started by a frame, not by EnqueueTween. Once the
    // first one plays it leaves the queue, which is why the count is 1 further down.
    EXPECT_EQ(enemy->QueuedTweenCount(), 2u);

    // The checks fall at 0.3, 0.7 and 1.3 s. With two tweens of 0.5 s, the first is playing at
    // 0.3, the second has taken over by 0.7, and both are done by 1.3.
    Seconds(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"first start"}));
    EXPECT_TRUE(enemy->IsTweenPlaying());
    EXPECT_EQ(enemy->QueuedTweenCount(), 1u);
    Seconds(0.4f);
    EXPECT_EQ(events, (std::vector<std::string>{"first start", "first end", "second start"}));
    Seconds(0.6f);
    EXPECT_EQ(events.back(), "second end");
    EXPECT_FALSE(enemy->IsTweenPlaying());

    // A removal waits behind what is queued, and the enemy's end kills what is left
    Engine::Sequence third = step("third");
    enemy->EnqueueTween(third);
    enemy->Remove();
    Engine::Handle<Engine::GameObject> object = enemy->GetGameObject();
    // After 0.3 s the third tween still has 0.2 s to go, so neither the effect nor the destruction
    // may have happened yet. After 0.7 s both have.
    Seconds(0.3f);
    EXPECT_TRUE(object);
    EXPECT_EQ(CountUnderLevel("TestPoof(Clone)"), 0);
    Seconds(0.4f);
    EXPECT_FALSE(object);
    EXPECT_EQ(CountUnderLevel("TestPoof(Clone)"), 1);
}

TEST_F(EnemyTest, DestroyingAnEnemyKillsItsPlayingAndQueuedTweens) {
    Enemy* enemy = MakeEnemy("Doomed", {0, 0, 5});
    Engine::Sequence playing = Engine::Sequence::Create();
    // Five seconds is far beyond the three frames of this test, so the sequences can only become
    // inactive by being killed.
    playing.AppendInterval(5.0f);
    Engine::Sequence waiting = Engine::Sequence::Create();
    waiting.AppendInterval(5.0f);
    enemy->EnqueueTween(playing);
    enemy->EnqueueTween(waiting);
    // Gives the queue time to start the first sequence, so that one is playing and one is waiting
    // when the enemy is destroyed.
    Frames(2);
    ASSERT_TRUE(playing.IsPlaying());
    Engine::Object::Destroy(enemy->GetGameObject());
    // Destroy takes effect during a frame, not inside the call.
    Frames(1);
    EXPECT_FALSE(playing.IsActive());
    EXPECT_FALSE(waiting.IsActive());
}

// Stands in for a real projectile and counts how often it is told that it hit, so a test can see
// whether the enemy used it up.
class FakeProjectile : public Engine::Behaviour, public Game::Actors::IProjectile {
public:
    void Create(const Game::Projectiles::ProjectileParam&, bool) override {}
    void DestroySuccess() override { ++hits; }
    bool HasHit() const override { return hits > 0; }
    int hits = 0;
};

// The four cases share one enemy, so health carries over from one to the next: 3, then 3, 2, 1 and
// 1. It never reaches 0, because a dead enemy would spoil the cases that follow.
TEST_F(EnemyTest, TheHitVolumeTakesThePlayersAndReflectedProjectilesOnly) {
    Enemy* enemy = MakeEnemy("Target", {0, 0, 5}, {.health = true});
    Engine::GameObject* volume = Engine::GameObject::Create("HitVolume", enemy->GetTransform());
    auto* trigger = volume->AddComponent<Game::Enemies::EnemyTriggerCollider>();
    auto* health = enemy->GetGameObject()->GetComponent<Game::Pickups::HealthComponent>();

    struct Case {
        const char* layer;
        int healthAfter;
        // How many times DestroySuccess is expected: 1 when the enemy takes the projectile, 0 when
        // it is ignored.
        int spent;
    };
    int expectedHealth = 3;
    // The last case carries a projectile component on the "Enemy" layer and is still ignored, so
    // the layer decides and not the component alone.
    for (Case c : {Case{"Projectile_Enemy", 3, 0}, Case{"Projectile_Player", 2, 1}, Case{"Projectile_Reflected", 1, 1},
                   Case{"Enemy", 1, 0}}) {
        SCOPED_TRACE(c.layer);
        Engine::GameObject* knife = Engine::GameObject::Create(c.layer);
        knife->SetLayer(Engine::Layers::NameToLayer(c.layer));
        auto* projectile = knife->AddComponent<FakeProjectile>();
        auto* collider = knife->AddComponent<Engine::BoxCollider>();
        // Called directly instead of through a physics contact, so no frames are needed and
        // positions do not matter.
        trigger->OnTriggerEnter(*collider);
        expectedHealth = c.healthAfter;
        EXPECT_EQ(health->Health(), expectedHealth);
        EXPECT_EQ(projectile->hits, c.spent);
    }
}

// Only the level's name differs from EnemyTest, and that is enough to make it a bonus level.
class BonusLevelTest : public EnemyFixture {
protected:
    std::string LevelName() const override { return "Level3_Bonus"; }
};

// Searches the whole tree below the level, so coins are found wherever they are attached.
int DroppedCoins(const LevelManager& level) {
    return int(level.GetGameObject()->GetComponentsInChildren<Game::Pickups::DroppedObject>().size());
}

// No frames run between the deaths, so no coin can disappear and the growth of the total is
// exactly what the latest enemy dropped.
TEST_F(BonusLevelTest, EachDeathDropsThreeToFiveCoins) {
    ASSERT_TRUE(level->IsBonusLevel());
    // Indexed by the number of coins, hence six places for 0 to 5. The two asserts below come
    // before the write and keep the index inside.
    std::vector<int> seen(6, 0);
    int total = 0;
    // Forty deaths make it very unlikely to miss one of the three amounts: if they are equally
    // likely, the chance is below one in a million.
    for (int i = 0; i < 40; ++i) {
        MakeEnemy("Enemy" + std::to_string(i), {0, 0, 5})->OnDeath();
        int now = DroppedCoins(*level);
        int dropped = now - total;
        total = now;
        ASSERT_GE(dropped, 3);
        ASSERT_LE(dropped, 5);
        ++seen[size_t(dropped)];
    }
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[5], 0);
}

TEST_F(EnemyTest, DeathsOutsideABonusLevelDropNothing) {
    ASSERT_FALSE(level->IsBonusLevel());
    MakeEnemy("Enemy", {0, 0, 5})->OnDeath();
    EXPECT_EQ(DroppedCoins(*level), 0);
}

}  // namespace
}  // namespace EnemyTests

namespace EnemyTests {
namespace {

struct BossCase {
    const char* name;
    // Sets both the level's name and the type of the enemy called "Boss", so the two cannot
    // disagree.
    bool withBoss;
    // 0: the normal enemy dies, 1: the boss is cut, 2: the boss falls out of the level
    int what;
    LevelState after;
};

class BossLevelTest : public EnemyFixture, public ::testing::WithParamInterface<BossCase> {
protected:
    std::string LevelName() const override { return GetParam().withBoss ? "Level5_Boss" : "Level5"; }
    // Runs before the fixture's first frame, so the level already finds the boss, with its type
    // set, when it wakes.
    void PopulateLevel() override {
        grunt = MakeEnemy("Grunt", {1, 0, 8});
        boss = MakeEnemy("Boss", {0, 0, 12}, {.mesh = true});
        boss->SetType(GetParam().withBoss ? Game::Enemies::EnemyType::Boss : Game::Enemies::EnemyType::Normal);
    }

    Enemy* grunt = nullptr;
    Enemy* boss = nullptr;
};

// The grunt dies first in all cases to show that an ordinary death does not end the level. What
// then happens to the boss depends on the case.
TEST_P(BossLevelTest, TheLevelIsWonAsSoonAsNoBossIsLeft) {
    const BossCase& c = GetParam();
    EXPECT_EQ(level->HasBoss(), c.withBoss);
    level->StartGameplay();
    Frames(2);
    grunt->OnDeath();
    Frames(2);
    EXPECT_EQ(level->State(), LevelState::UserInput) << "a normal enemy's death decides nothing";
    if (c.what == 1) boss->TakeDamageAndSliceOnDeath({0, 1, 0}, {0, 1, 12}, {0, 0, -1});
    // At -12 the boss is below the kill height and the following frames remove it. Such a fall is
    // not reported as a death, so the level has to notice a missing boss in another way than
    // through death listeners alone.
    if (c.what == 2) boss->GetTransform()->SetPosition({0, -12, 12});
    // Five frames are 0.1 s, well inside the one second win delay, so the state has to change
    // before that delay runs out.
    Frames(5);
    EXPECT_EQ(level->State(), c.after);
}

// In "NoBossLevel" both enemies die and the level still goes on, so killing everyone does not win
// an ordinary level.
INSTANTIATE_TEST_SUITE_P(Cases, BossLevelTest,
                         ::testing::Values(BossCase{"BossAlive", true, 0, LevelState::UserInput},
                                           BossCase{"BossCut", true, 1, LevelState::Win},
                                           BossCase{"BossFell", true, 2, LevelState::Win},
                                           BossCase{"NoBossLevel", false, 1, LevelState::UserInput}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace EnemyTests
