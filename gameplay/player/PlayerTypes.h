#pragma once

namespace Game::Players {

// The player's components and the level triggers that act on it
void RegisterPlayerTypes();

}  // namespace Game::Players
