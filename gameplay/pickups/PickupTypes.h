#pragma once

namespace Game::Pickups {

// Makes health, pickups, drops and the floating text known to templates; once, at start-up,
// before a template names them
void RegisterPickupTypes();

}  // namespace Game::Pickups
