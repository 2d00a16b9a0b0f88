#pragma once

#include <cstdint>

#include "engine/assets/Fields.h"

namespace Game::Enemies {

// Bosses decide the end of boss levels: the level is won once none is left
enum class EnemyType : int32_t {
    Normal = 0,
    Boss = 1,
};

// An enemy leaves play once, by its cut or its removal
enum class EnemyState : int32_t {
    Idle = 0,
    Removed = 1,
};

}  // namespace Game::Enemies

SW_ENUM_NAMES(Game::Enemies::EnemyType, {"Normal", Game::Enemies::EnemyType::Normal},
              {"Boss", Game::Enemies::EnemyType::Boss});
SW_ENUM_NAMES(Game::Enemies::EnemyState, {"Idle", Game::Enemies::EnemyState::Idle},
              {"Removed", Game::Enemies::EnemyState::Removed});
