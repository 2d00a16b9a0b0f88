#pragma once

namespace Game::Slicing {

// Registers the meshes of the sliceable props by name: "PropCrate", "PropBarrel",
// "PropStatue" (a figure on a plinth, merged into one mesh), "PropMelon" (all closed) and
// "PropPot" (open at the top, walls drawn inside and out). Each is centred on its origin
void RegisterPropMeshes();

}  // namespace Game::Slicing
