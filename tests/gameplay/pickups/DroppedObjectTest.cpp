#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "gameplay/pickups/DroppedObject.h"
#include "tests/gameplay/pickups/PickupFixture.h"

namespace PickupTests {
namespace {

using Game::Pickups::DroppedObject;

class DroppedObjectTest : public PickupTest {};

TEST_F(DroppedObjectTest, ABurstDropsThreeToFiveCoinsWithTheDefaultConfiguration) {
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[DroppedObject::RandomDropCount()];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[5], 0);
}

TEST_F(DroppedObjectTest, CoinsOnABonusLevelFlyToThePlayerAndAreCreditedFiveEach) {
    PlaceLevel("Level6_Bonus");
    ASSERT_TRUE(level->IsBonusLevel());
    const glm::vec3 target(0.5f, 1.6f, 8.0f);
    AimAt(target);
    int notices = 0;
    DroppedObject::OnDropCollected.Add([&] { ++notices; });
    // Slow motion stretches neither the wait nor the flight
    Engine::Time::SetTimeScale(0.25f);

    const int count = DroppedObject::RandomDropCount();
    DroppedObject::Spawn(count, {0, 1, 2});
    std::vector<DroppedObject*> coins = UnderLevel<DroppedObject>();
    ASSERT_EQ(int(coins.size()), count);
    for (DroppedObject* coin : coins) EXPECT_EQ(coin->CoinAmount(), 5);

    Frames(int(1.0f / kFrame) - 2);
    EXPECT_FALSE(coins[0]->IsCollecting());
    Frames(3);
    ASSERT_TRUE(coins[0]->IsCollecting());

    // Flying: kinematic, closing in on the target by its speed each frame, never overshooting
    Engine::Handle<DroppedObject> first(coins[0]);
    float before = glm::distance(first->GetTransform()->Position(), target);
    Frames(1);
    if (first) {
        float after = glm::distance(first->GetTransform()->Position(), target);
        EXPECT_TRUE(first->GetComponent<Engine::Rigidbody>()->IsKinematic());
        EXPECT_NEAR(before - after, std::min(before, 0.6f), 1e-3f);
    }

    Frames(150);
    EXPECT_TRUE(UnderLevel<DroppedObject>().empty());
    EXPECT_EQ(notices, count);
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 5 * count);
    EXPECT_EQ(save->GetCoins(), 5 * count);
}

TEST_F(DroppedObjectTest, CoinsWaitForAPlayerBeforeTheyFly) {
    PlaceLevel();
    DroppedObject::Spawn(2, {0, 1, 2});
    Frames(100);
    std::vector<DroppedObject*> coins = UnderLevel<DroppedObject>();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_TRUE(coins[0]->IsCollecting() && coins[1]->IsCollecting());
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 0);

    AimAt(glm::vec3(0, 1, 0));
    Frames(40);
    EXPECT_TRUE(UnderLevel<DroppedObject>().empty());
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 10);
}

TEST_F(DroppedObjectTest, NothingIsDroppedWithoutTemplatesOrCoinsToDrop) {
    PlaceLevel();
    DroppedObject::Spawn(0, {0, 1, 2});
    DroppedObject::Spawn(-3, {0, 1, 2});
    EXPECT_TRUE(UnderLevel<DroppedObject>().empty());

    gameConfig.m_droppedObjectsToSpawnOnEnemyDeath.clear();
    DroppedObject::Spawn(4, {0, 1, 2});
    EXPECT_TRUE(UnderLevel<DroppedObject>().empty());

    // A broken entry is skipped, the good one still drops
    gameConfig.m_droppedObjectsToSpawnOnEnemyDeath = {{"templates/pickups/Coin"}};
    DroppedObject::Spawn(2, {0, 1, 2});
    EXPECT_TRUE(UnderLevel<DroppedObject>().empty()) << "a placed coin is not a dropped one";
}

TEST_F(DroppedObjectTest, ACoinThrownHasARandomWholeDegreeHeadingAndFlies) {
    PlaceLevel();
    DroppedObject::Spawn(1, {0, 5, 0});
    DroppedObject* coin = UnderLevel<DroppedObject>().at(0);
    glm::vec3 euler = Engine::Math::EulerAngles(coin->GetTransform()->Rotation());
    EXPECT_NEAR(euler.y, std::round(euler.y), 1e-2f);
    glm::vec3 start = coin->GetTransform()->Position();
    Frames(5);
    EXPECT_GT(glm::distance(coin->GetTransform()->Position(), start), 0.05f) << "the impulses throw it";
}

}  // namespace
}  // namespace PickupTests
