#pragma once

#include <cstdint>

namespace Data::Enums {

// Coins are signed 64-bit; keys are clamped to the number that opens the chest room
enum class CurrencyType : int32_t {
    Coin = 0,
    Key = 1,
};

}  // namespace Data::Enums
