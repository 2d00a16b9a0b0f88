#pragma once

#include <optional>

#include "core/save/Reward.h"

namespace Helpers::VeltrinExtensions {

// The skin reward for a skin index; none for a negative index (no skin)
std::optional<Assets::Scripts::Game::Reward> ConvertToReward(int skinIndex);

}  // namespace Helpers::VeltrinExtensions
