#pragma once

#include <cstdint>

#include "engine/assets/Fields.h"

namespace Game::Projectiles {

// What the sword does to a projectile it meets
enum class ProjectileType : int32_t {
    Slicable = 0,               // cut in two
    Reflectable = 1,            // batted away
    ReflectBackToAttacker = 2,  // sent home to its thrower
};

// How a spawner with several templates picks the one of a burst
enum class ProjectileSpawnerType : int32_t {
    InOrder = 0,
    Random = 1,
};

}  // namespace Game::Projectiles

SW_ENUM_NAMES(Game::Projectiles::ProjectileType, {"Slicable", Game::Projectiles::ProjectileType::Slicable},
              {"Reflectable", Game::Projectiles::ProjectileType::Reflectable},
              {"ReflectBackToAttacker", Game::Projectiles::ProjectileType::ReflectBackToAttacker});
SW_ENUM_NAMES(Game::Projectiles::ProjectileSpawnerType, {"InOrder", Game::Projectiles::ProjectileSpawnerType::InOrder},
              {"Random", Game::Projectiles::ProjectileSpawnerType::Random});
