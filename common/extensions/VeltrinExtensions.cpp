#include "common/extensions/VeltrinExtensions.h"

namespace Helpers::VeltrinExtensions {

std::optional<Assets::Scripts::Game::Reward> ConvertToReward(int skinIndex) {
    if (skinIndex < 0) return std::nullopt;
    Assets::Scripts::Game::Reward reward;
    reward.type = Assets::Scripts::Game::RewardType::Skin;
    reward.skinIndex = skinIndex;
    reward.currencyAmount = 0;
    return reward;
}

}  // namespace Helpers::VeltrinExtensions
