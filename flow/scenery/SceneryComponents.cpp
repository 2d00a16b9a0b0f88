#include "flow/scenery/SceneryComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "flow/scenery/PathAnchor.h"
#include "flow/scenery/PathRoad.h"
#include "flow/scenery/PathScatter.h"
#include "flow/scenery/PathTerrain.h"
#include "flow/scenery/SceneryLook.h"
#include "flow/scenery/SceneryMeshes.h"

namespace Game::Scenery {

void RegisterSceneryTypes() {
    RegisterSceneryMeshes();
    Engine::TypeRegistry::RegisterComponent<PathRoad>("PathRoad");
    Engine::TypeRegistry::RegisterComponent<PathTerrain>("PathTerrain");
    Engine::TypeRegistry::RegisterComponent<PathScatter>("PathScatter");
    Engine::TypeRegistry::RegisterComponent<PathAnchor>("PathAnchor");
    Engine::TypeRegistry::RegisterComponent<SceneryLook>("SceneryLook");
}

}  // namespace Game::Scenery
