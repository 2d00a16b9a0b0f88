#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "flow/cameras/CameraTarget.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "tests/gameplay/pickups/PickupFixture.h"

namespace PickupTests {
namespace {

using Data::Enums::CurrencyType;
using Game::Pickups::Collectable;
using Game::Pickups::DroppedObject;
using Game::Slicing::Slicable;

// A coin the sword can also cut: a cut and a touch can then land together
const char* kSliceableCoin = R"({"kind": "template", "root": {"name": "SliceableCoin", "components": [
    {"type": "Collectable", "fields": {"m_soundID": "coin_collect", "m_amount": 7}},
    {"type": "Slicable"},
    {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}}]}})";

class CollectableTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        PlaceLevel();
    }

    // A kinematic body on the player's layer, away from everything until moved
    Engine::GameObject* PlaceToucher() {
        Engine::GameObject* toucher = Engine::GameObject::Create("Toucher");
        toucher->SetLayer(Engine::Layers::NameToLayer("Player"));
        auto* body = toucher->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        toucher->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        toucher->GetTransform()->SetPosition({0, 0, -50});
        Frames(1);
        return toucher;
    }
};

enum class Order { CutThenTouch, TouchThenCut };

class CollectOnceTest : public CollectableTest, public ::testing::WithParamInterface<Order> {};

TEST_P(CollectOnceTest, ACutAndATouchInTheSameFrameCreditOnce) {
    Engine::GameObject* toucher = PlaceToucher();
    Engine::GameObject* coin = PlaceJson(kSliceableCoin, {0, 1, 5});
    auto* slicable = coin->GetComponent<Slicable>();
    auto* pickup = coin->GetComponent<Collectable>();
    Frames(1);
    ASSERT_FALSE(pickup->IsCollected());

    toucher->GetTransform()->SetPosition({0, 1, 5});
    if (GetParam() == Order::CutThenTouch) {
        slicable->Slice();
        Frames(1);
    } else {
        // The cut comes after the physics step that reported the touch, in the same frame
        int hook = loop->AddHook(Engine::FrameStage::Render, [&] {
            EXPECT_TRUE(pickup->IsCollected()) << "the touch should have come first";
            slicable->Slice();
        });
        Frames(1);
        loop->RemoveHook(hook);
    }

    EXPECT_TRUE(pickup->IsCollected());
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 7);
    EXPECT_EQ(save->GetCoins(), 7);
    EXPECT_EQ(sounds, std::vector<std::string>{"coin_collect"});

    // Leaving and touching again changes nothing either
    toucher->GetTransform()->SetPosition({0, 1, -50});
    Frames(2);
    toucher->GetTransform()->SetPosition({0, 1, 5});
    Frames(2);
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 7);
    EXPECT_EQ(sounds.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, CollectOnceTest, ::testing::Values(Order::CutThenTouch, Order::TouchThenCut),
                         [](const auto& info) {
                             return std::string(info.param == Order::CutThenTouch ? "CutThenTouch" : "TouchThenCut");
                         });

TEST_F(CollectableTest, ThePlayerRunningIntoTheShippedCoinCollectsItAndItGoesAfterItsAnimation) {
    std::vector<glm::vec3> coinNotices;
    Collectable::OnCoinCollected.Add([&](glm::vec3 at) { coinNotices.push_back(at); });
    Engine::GameObject* toucher = PlaceToucher();
    Engine::GameObject* coin = PlaceShipped("templates/pickups/Coin", {0, 1, 3});
    Engine::GameObject* sparkle = coin->GetTransform()->Find("Sparkle")->GetGameObject();
    auto* pickup = coin->GetComponent<Collectable>();
    ASSERT_EQ(pickup->CurrencyType(), CurrencyType::Coin);
    EXPECT_FALSE(sparkle->ActiveSelf());
    Engine::Handle<Engine::GameObject> handle(coin);

    // The body sweeps towards the coin one step at a time, as the player runs
    for (int i = 0; i < 50 && !pickup->IsCollected(); ++i) {
        toucher->GetTransform()->SetPosition({0, 1, -1.0f + 0.2f * float(i)});
        Frames(1);
    }
    ASSERT_TRUE(pickup->IsCollected());
    EXPECT_EQ(level->CoinsAddedDuringLevel(), pickup->Amount());
    // Where it was picked up, for the coin counter's flyers
    ASSERT_EQ(coinNotices.size(), 1u);
    EXPECT_EQ(coinNotices[0], coin->GetTransform()->Position());
    EXPECT_EQ(sounds, std::vector<std::string>{"coin_collect"});
    EXPECT_TRUE(sparkle->ActiveSelf());
    EXPECT_TRUE(slowMotions.empty());

    Frames(int(0.5f / kFrame));
    EXPECT_TRUE(handle) << "the pickup stays while its collection animation plays";
    Frames(int(0.2f / kFrame));
    EXPECT_FALSE(handle);
}

TEST_F(CollectableTest, AKeyCountsInTheLevelsKeysRaisesItsNoticeAndStartsSlowMotion) {
    int notices = 0, coinNotices = 0;
    Collectable::OnKeyCollected.Add([&] { ++notices; });
    Collectable::OnCoinCollected.Add([&](glm::vec3) { ++coinNotices; });
    Engine::GameObject* key = PlaceShipped("templates/pickups/Key", {0, 1, 3});
    Engine::GameObject* aim = Engine::GameObject::Create("Aim", key->GetTransform());
    auto* target = aim->AddComponent<Game::Levels::CameraTarget>();
    auto* pickup = key->GetComponent<Collectable>();
    ASSERT_EQ(pickup->CurrencyType(), CurrencyType::Key);

    pickup->Collect();
    pickup->Collect();
    EXPECT_EQ(level->CollectedKeys(), pickup->Amount());
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 0);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(coinNotices, 0);
    ASSERT_EQ(slowMotions.size(), 1u);
    EXPECT_TRUE(slowMotions[0].shouldUseTimer);
    EXPECT_EQ(slowMotions[0].duration, 0.0f);
    EXPECT_EQ(sounds, std::vector<std::string>{"key_collect"});
    EXPECT_FALSE(target->Enabled());

    // A second key adds its own amount
    PlaceShipped("templates/pickups/Key", {2, 1, 3})->GetComponent<Collectable>()->Collect();
    EXPECT_EQ(level->CollectedKeys(), 2 * pickup->Amount());
    EXPECT_EQ(notices, 2);
}

TEST_F(CollectableTest, WithoutALevelACollectionCreditsNothingAndStillPlays) {
    Engine::Object::Destroy(level->GetGameObject());
    Frames(1);
    level = nullptr;
    ASSERT_EQ(Game::Levels::LevelManager::Instance(), nullptr);
    int notices = 0;
    Collectable::OnKeyCollected.Add([&] { ++notices; });
    PlaceShipped("templates/pickups/Key", {0, 1, 3})->GetComponent<Collectable>()->Collect();
    PlaceShipped("templates/pickups/Coin", {0, 1, 3})->GetComponent<Collectable>()->Collect();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"key_collect", "coin_collect"}));
    EXPECT_EQ(save->GetCoins(), 0);
}

struct ContainerCase {
    const char* address;
    bool cut;
};

class ContainerTest : public CollectableTest, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(ContainerTest, AContainerBurstsIntoItsCoinsLeavingOneAfterAnother) {
    AimAt(glm::vec3(0, 1.5f, -2));
    Engine::GameObject* container = PlaceShipped(GetParam().address, {0, 0, 4});
    auto* pickup = container->GetComponent<Collectable>();
    ASSERT_TRUE(pickup->DropsObjects());
    glm::vec3 spawn = container->GetTransform()->Find("SpawnPoint")->Position();
    if (GetParam().cut) container->GetComponent<Slicable>()->Slice();
    else pickup->Collect();

    std::vector<DroppedObject*> coins = UnderLevel<DroppedObject>();
    ASSERT_GE(coins.size(), 3u);
    ASSERT_LE(coins.size(), 5u);
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 0) << "a container credits through its coins";
    for (DroppedObject* coin : coins) {
        glm::vec3 offset = coin->GetTransform()->Position() - spawn;
        EXPECT_LE(glm::length(offset), gameConfig.m_dropRadius + 1e-4f);
        EXPECT_GE(offset.y, -1e-5f) << "coins never start below their spawn point";
    }

    // The n-th coin waits 1 s + 0.2 s x n of real time, then flies to the player
    std::vector<int> leftAt(coins.size(), -1);
    std::vector<Engine::Handle<DroppedObject>> handles(coins.begin(), coins.end());
    for (int frame = 1; frame <= 200; ++frame) {
        Frames(1);
        for (size_t i = 0; i < handles.size(); ++i)
            if (leftAt[i] < 0 && (!handles[i] || handles[i]->IsCollecting())) leftAt[i] = frame;
    }
    for (size_t i = 0; i < coins.size(); ++i)
        EXPECT_NEAR(float(leftAt[i]) * kFrame, 1.0f + 0.2f * float(i), kFrame + 1e-4f) << "coin " << i;
    EXPECT_TRUE(UnderLevel<DroppedObject>().empty());
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 5 * int(coins.size()));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContainerTest,
                         ::testing::Values(ContainerCase{"templates/pickups/Crate", true},
                                           ContainerCase{"templates/pickups/Vase", false},
                                           ContainerCase{"templates/pickups/Chest", true}),
                         [](const auto& info) {
                             std::string name = info.param.address;
                             return name.substr(name.rfind('/') + 1) + (info.param.cut ? "Cut" : "Touched");
                         });

TEST_F(CollectableTest, AContainerStandingInALevelZoneWaitsForARealTouch) {
    Engine::GameObject* zone = Engine::GameObject::Create("SpeedBoost", LevelRoot());
    auto* volume = zone->AddComponent<Engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({8, 4, 26});
    Engine::GameObject* crate = PlaceShipped("templates/pickups/Crate", {0, 0, 4});
    Frames(5);
    EXPECT_FALSE(crate->GetComponent<Collectable>()->IsCollected());
    EXPECT_TRUE(UnderLevel<DroppedObject>().empty());

    Engine::GameObject* toucher = PlaceToucher();
    toucher->GetTransform()->SetPosition({0, 0.5f, 4});
    Frames(1);
    EXPECT_TRUE(crate->GetComponent<Collectable>()->IsCollected());
}

TEST_F(CollectableTest, ADestroyedPickupNoLongerListensToItsSlicable) {
    Engine::GameObject* coin = PlaceJson(kSliceableCoin);
    auto* slicable = coin->GetComponent<Slicable>();
    ASSERT_EQ(slicable->OnSlicedEvent.Count(), 1u);
    Engine::Object::Destroy(coin->GetComponent<Collectable>());
    Frames(1);
    EXPECT_EQ(slicable->OnSlicedEvent.Count(), 0u);
    slicable->Slice();
    EXPECT_EQ(level->CoinsAddedDuringLevel(), 0);
}

}  // namespace
}  // namespace PickupTests
