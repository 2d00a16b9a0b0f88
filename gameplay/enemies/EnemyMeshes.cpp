#include "gameplay/enemies/EnemyMeshes.h"

#include "engine/render/Meshes.h"

namespace Game::Enemies {

void RegisterEnemyMeshes() {
    Engine::Meshes::Register("EnemyWalker", Engine::Meshes::Character());
}

}  // namespace Game::Enemies
