#pragma once

namespace Game::Projectiles {

// The projectile, spawner and shield components, and the meshes their templates draw with
void RegisterProjectileTypes();

}  // namespace Game::Projectiles
