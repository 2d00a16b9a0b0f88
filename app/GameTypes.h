#pragma once

namespace Slashway {

// Loads the physics layers and their collision matrix and registers every component and record type that
// authored data may name. Runs once at start-up, before any asset is read
void RegisterGameTypes();

}  // namespace Slashway
