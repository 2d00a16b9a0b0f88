#pragma once

namespace Game::Slicing {

// Registers "Slicable" and "SlicedMesh" for templates, and the meshes of the sliceable props
void RegisterSlicingTypes();

}  // namespace Game::Slicing
