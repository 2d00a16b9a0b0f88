#pragma once

#include <cstdint>

namespace Data::Enums {

// Normal levels show no icon; the others index GameConfig::m_levelIcons
enum class LevelIcon : int32_t {
    Normal = -1,
    Bonus = 0,
    Boss = 1,
    WeaponAbility = 2,
};

enum class LevelDifficulty : int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
};

}  // namespace Data::Enums
