#include "gameplay/projectiles/ProjectileTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/projectiles/ProjectileSpawner.h"
#include "gameplay/projectiles/Protector.h"

namespace Game::Projectiles {

void RegisterProjectileTypes() {
    Engine::TypeRegistry::RegisterComponent<Projectile>("Projectile");
    Engine::TypeRegistry::RegisterComponent<ProjectileSpawner>("ProjectileSpawner");
    Engine::TypeRegistry::RegisterComponent<Protector>("Protector");
}

}  // namespace Game::Projectiles
