#pragma once

namespace Game::Pickups {

// Makes health, pickups, drops, the floating text and the pickup models known to templates;
// once, at start-up, before a template names them
void RegisterPickupTypes();

}  // namespace Game::Pickups
