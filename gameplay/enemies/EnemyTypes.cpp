#include "gameplay/enemies/EnemyTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/enemies/EnemyMeshes.h"
#include "gameplay/enemies/EnemyMovement.h"
#include "gameplay/enemies/EnemyShoot.h"
#include "gameplay/enemies/EnemySwordAttack.h"
#include "gameplay/enemies/EnemyTriggerCollider.h"

namespace Game::Enemies {

void RegisterEnemyTypes() {
    Engine::TypeRegistry::RegisterComponent<Enemy>("Enemy");
    Engine::TypeRegistry::RegisterComponent<EnemyMovement>("EnemyMovement");
    Engine::TypeRegistry::RegisterComponent<EnemyShoot>("EnemyShoot");
    Engine::TypeRegistry::RegisterComponent<EnemySwordAttack>("EnemySwordAttack");
    Engine::TypeRegistry::RegisterComponent<EnemyTriggerCollider>("EnemyTriggerCollider");
    RegisterEnemyMeshes();
}

}  // namespace Game::Enemies
