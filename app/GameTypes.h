#pragma once

namespace Slashway {

// Names the game's physics layers and registers every component and record type that
// authored data may name. Runs once at start-up, before any asset is read
void RegisterGameTypes();

}  // namespace Slashway
