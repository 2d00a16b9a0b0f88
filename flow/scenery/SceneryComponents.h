#pragma once

namespace Game::Scenery {

// Makes the scenery known to templates: the components PathRoad, PathTerrain, PathScatter,
// PathAnchor and SceneryLook, and the "Scenery/..." meshes of the kit. Once, at start-up,
// after the render components
void RegisterSceneryTypes();

}  // namespace Game::Scenery
