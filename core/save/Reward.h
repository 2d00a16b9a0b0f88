#pragma once

#include <cstdint>
#include <string>

namespace Assets::Scripts::Game {

enum class RewardType : int32_t {
    None = -1,
    Coins = 0,
    Skin = 1,
};

// The name of a defined value, else the number
std::string RewardTypeName(RewardType type);

// What a chest, a floating reward or a keep-skin offer hands out
struct Reward {
    RewardType type = RewardType::None;
    int32_t currencyAmount = 0;
    int32_t skinIndex = 0;  // -1 for a coin reward

    friend bool operator==(const Reward&, const Reward&) = default;
};

}  // namespace Assets::Scripts::Game
