#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

namespace PhysicsTests {
namespace {

constexpr int kNear = 8;
constexpr int kFar = 9;

class RaycastTest : public PhysicsTest {
public:
    // Along +x: a dynamic box at 5 (layer 8), a static box at 10 (layer 9), a volume at 15
    void SetUpRow() {
        nearBox = Object("Near", {5, 0, 0});
        nearBox->SetLayer(kNear);
        Box(nearBox, glm::vec3(1.0f));
        nearBody = Body(nearBox);
        farBox = Object("Far", {10, 0, 0});
        farBox->SetLayer(kFar);
        Box(farBox, glm::vec3(1.0f));
        volume = Object("Volume", {15, 0, 0});
        Box(volume, glm::vec3(1.0f), true);
    }

    GameObject* nearBox = nullptr;
    GameObject* farBox = nullptr;
    GameObject* volume = nullptr;
    Rigidbody* nearBody = nullptr;
};

TEST_F(RaycastTest, TheNearestHitNamesWhereAndWhat) {
    SetUpRow();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.2f, 0}, {2, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, nearBox->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nearBody);
    EXPECT_EQ(hit.transform, nearBox->GetTransform());

    ASSERT_TRUE(Physics::Raycast({12, 0, 0}, {-1, 0, 0}, hit, Physics::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, farBox->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
}

TEST_F(RaycastTest, LayerMasksTriggerPolicyAndReachChooseTheHit) {
    struct Case {
        const char* name;
        uint32_t mask;
        QueryTriggerInteraction query;
        bool globalHitsTriggers;
        float maxDistance;
        const char* expected;  // the nearest hit's object, or nullptr
    };
    const Case cases[] = {
        {"everything", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, Physics::Infinity, "Near"},
        {"far layer only", 1u << kFar, QueryTriggerInteraction::UseGlobal, true, Physics::Infinity, "Far"},
        {"default layer only: the volume", 1u << 0, QueryTriggerInteraction::UseGlobal, true, Physics::Infinity,
         "Volume"},
        {"volumes ignored", 1u << 0, QueryTriggerInteraction::Ignore, true, Physics::Infinity, nullptr},
        {"volumes by the global setting", 1u << 0, QueryTriggerInteraction::UseGlobal, false, Physics::Infinity,
         nullptr},
        {"volumes despite the global setting", 1u << 0, QueryTriggerInteraction::Collide, false, Physics::Infinity,
         "Volume"},
        {"too short", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, 4.0f, nullptr},
        {"just long enough", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, 4.6f, "Near"},
        {"no layers", 0u, QueryTriggerInteraction::Collide, true, Physics::Infinity, nullptr},
    };
    SetUpRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, c.maxDistance, c.mask, c.query);
        EXPECT_EQ(found, c.expected != nullptr);
        if (found && c.expected) {
            EXPECT_EQ(hit.collider->Name(), c.expected);
        }
    }
}

TEST_F(RaycastTest, TheIgnoreRaycastLayerIsLeftOutByDefault) {
    SetUpRow();
    nearBox->SetLayer(Layers::NameToLayer("Ignore Raycast"));
    Steps(1);  // layer changes reach the world with the next step
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Far");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->Name(), "Near");
}

TEST_F(RaycastTest, AShapeOnAChildOfABodyIsMaskedByItsOwnLayer) {
    GameObject* crate = Object("Crate", {5, 0, 0});
    Body(crate);
    GameObject* front = GameObject::Create("Front", crate->GetTransform());
    front->SetLayer(kNear);
    Box(front, glm::vec3(1.0f));
    GameObject* back = GameObject::Create("Back", crate->GetTransform());
    back->GetTransform()->SetLocalPosition({2, 0, 0});
    back->SetLayer(kFar);
    Box(back, glm::vec3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, 1u << kFar));
    EXPECT_EQ(hit.collider->Name(), "Back");
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_EQ(hit.transform, crate->GetTransform());
}

TEST_F(RaycastTest, AllHitsAndACappedBuffer) {
    SetUpRow();
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    std::vector<std::string> names;
    for (const RaycastHit& hit : all) names.push_back(hit.collider->Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Far", "Near", "Volume"}));

    RaycastHit two[2];
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, two), 2);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 1, 0}, two), 0);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 0}, two), 0);  // no direction, no ray
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    SetUpRow();
    Sphere(Object("Ball", {0, 0, 0}), 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Far");
    ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
}

TEST_F(RaycastTest, RaysSeeWhereTheGameMovedThingsAfterTheStepOrASync) {
    SetUpRow();
    farBox->GetTransform()->SetPosition({2, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Far");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(RaycastTest, ScaleSizesTheShapes) {
    GameObject* big = Object("Big", {10, 0, 0});
    big->GetTransform()->SetLocalScale({4, 4, 4});
    Box(big, glm::vec3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

}  // namespace
}  // namespace PhysicsTests
