#include <gtest/gtest.h>

#include "common/extensions/EngineExtensions.h"
#include "common/extensions/VeltrinExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using Assets::Scripts::Game::Reward;
using Assets::Scripts::Game::RewardType;

TEST(ExtensionsTest, SetActiveSwitchesTheComponentsObject) {
    Engine::World::Reset();
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    Engine::GameObject* child = Engine::GameObject::Create("Child", parent->GetTransform());
    Engine::Transform& component = *child->GetTransform();
    Helpers::EngineExtensions::SetActive(component, false);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_TRUE(parent->ActiveSelf());
    Helpers::EngineExtensions::SetActive(component, true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    Engine::World::Reset();
}

TEST(ExtensionsTest, ConvertToRewardGivesASkinRewardForARealSkinIndex) {
    const std::pair<int, std::optional<Reward>> cases[] = {
        {-1, std::nullopt},
        {-7, std::nullopt},
        {0, Reward{RewardType::Skin, 0, 0}},
        {12, Reward{RewardType::Skin, 0, 12}},
    };
    for (const auto& [skinIndex, expected] : cases)
        EXPECT_EQ(Helpers::VeltrinExtensions::ConvertToReward(skinIndex), expected) << skinIndex;
}

}  // namespace
