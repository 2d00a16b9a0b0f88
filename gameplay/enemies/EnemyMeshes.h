#pragma once

namespace Game::Enemies {

// The enemies' character models, each one closed mesh so the sword can cut it, registered
// under the names the enemy templates give their MeshFilter ("EnemyWalker", ...)
void RegisterEnemyMeshes();

}  // namespace Game::Enemies
