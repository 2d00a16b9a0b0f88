list(APPEND gameplay_sources
  projectiles/Projectile.cpp
  projectiles/ProjectileSpawner.cpp
  projectiles/Protector.cpp
  projectiles/ProjectileTypes.cpp)
