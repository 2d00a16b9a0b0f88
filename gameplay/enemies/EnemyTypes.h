#pragma once

namespace Game::Enemies {

// Makes the enemies' components and their character meshes known to templates; once, at
// start-up, before a template names them
void RegisterEnemyTypes();

}  // namespace Game::Enemies
