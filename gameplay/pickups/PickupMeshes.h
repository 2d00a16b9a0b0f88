#pragma once

namespace Game::Pickups {

// The pickups' models, each one closed mesh so the sword can cut the containers, registered
// under the names the pickup templates give their MeshFilter ("PickupCoin", "PickupKey",
// "PickupCrate", "PickupVase", "PickupChest")
void RegisterPickupMeshes();

}  // namespace Game::Pickups
