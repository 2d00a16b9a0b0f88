#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/helpers/HelperFunctions.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace {

using Helpers::HelperFunctions;

// Unit boxes placed along +x from the origin, in the order given
class RaycastAllSortedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Physics::Reset();
    }
    void TearDown() override { Engine::World::Reset(); }

    static void BoxAt(float x, bool trigger = false, int layer = 0) {
        Engine::GameObject* go = Engine::GameObject::Create("Box " + std::to_string(int(x)));
        go->GetTransform()->SetPosition({x, 0, 0});
        go->SetLayer(layer);
        go->AddComponent<Engine::BoxCollider>()->SetIsTrigger(trigger);
    }

    static int Cast(std::vector<Engine::RaycastHit>& results, uint32_t mask = Engine::Physics::AllLayers,
                    Engine::QueryTriggerInteraction query = Engine::QueryTriggerInteraction::UseGlobal) {
        return HelperFunctions::RaycastAllSorted({0, 0, 0}, {1, 0, 0}, 1000.0f, results, mask,
                                                 Engine::Color(1, 0, 0, 1), query);
    }

    static std::vector<float> Distances(const std::vector<Engine::RaycastHit>& hits) {
        std::vector<float> distances;
        for (const auto& hit : hits) distances.push_back(std::round(hit.distance * 10.0f) / 10.0f);
        return distances;
    }
};

TEST_F(RaycastAllSortedTest, HitsComeNearestFirst) {
    for (float x : {30.0f, 10.0f, 50.0f, 20.0f, 40.0f}) BoxAt(x);
    std::vector<Engine::RaycastHit> results;
    EXPECT_EQ(Cast(results), 5);
    EXPECT_EQ(Distances(results), (std::vector<float>{9.5f, 19.5f, 29.5f, 39.5f, 49.5f}));
    EXPECT_EQ(results.front().collider->Name(), "Box 10");
}

TEST_F(RaycastAllSortedTest, TheLayerMaskAndTheTriggerPolicyApply) {
    BoxAt(10, false, 8);
    BoxAt(20, true);
    BoxAt(30);
    std::vector<Engine::RaycastHit> results;
    EXPECT_EQ(Cast(results, ~(1u << 8), Engine::QueryTriggerInteraction::Ignore), 1);
    EXPECT_EQ(Distances(results), (std::vector<float>{29.5f}));
    EXPECT_EQ(Cast(results, Engine::Physics::AllLayers, Engine::QueryTriggerInteraction::Collide), 3);
}

TEST_F(RaycastAllSortedTest, AtMostTwoHundredHitsAreKept) {
    for (int i = 250; i >= 1; --i) BoxAt(float(i) * 2.0f);
    std::vector<Engine::RaycastHit> results;
    EXPECT_EQ(Cast(results), 200);
    ASSERT_EQ(results.size(), 200u);
    EXPECT_TRUE(std::is_sorted(results.begin(), results.end(),
                               [](const auto& a, const auto& b) { return a.distance < b.distance; }));
}

TEST_F(RaycastAllSortedTest, NoHitClearsTheResults) {
    BoxAt(10);
    std::vector<Engine::RaycastHit> results;
    Cast(results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(HelperFunctions::RaycastAllSorted({0, 0, 0}, {0, 1, 0}, 1000.0f, results, Engine::Physics::AllLayers,
                                                Engine::Color(1, 0, 0, 1)),
              0);
    EXPECT_TRUE(results.empty());
}

}  // namespace
