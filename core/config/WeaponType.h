#pragma once

#include <cstdint>

namespace Data::Enums {

// Also the index of the weapon's entry in GameConfig::m_weaponDataArray, and stored in the
// save file by value
enum class WeaponType : int32_t {
    Sword = 0,
    ThrowingKnife = 1,
    Laser = 2,
};

inline constexpr int WeaponTypeCount = 3;

}  // namespace Data::Enums
