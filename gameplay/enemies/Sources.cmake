list(APPEND gameplay_sources
  enemies/Enemy.cpp
  enemies/EnemyMovement.cpp
  enemies/EnemyShoot.cpp
  enemies/EnemySwordAttack.cpp
  enemies/EnemyTriggerCollider.cpp
  enemies/EnemyMeshes.cpp
  enemies/EnemyTypes.cpp)
