#pragma once

namespace Game::Players {

// Makes the sword's components and its blade meshes known to templates; once, at start-up,
// before a template names them
void RegisterSwordTypes();

}  // namespace Game::Players
