#include "gameplay/slicing/SlicingTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "gameplay/slicing/MeshSlicing.h"
#include "gameplay/slicing/PropMeshes.h"
#include "gameplay/slicing/Slicable.h"

namespace Game::Slicing {

void RegisterSlicingTypes() {
    Engine::TypeRegistry::RegisterComponent<Slicable>("Slicable");
    Engine::TypeRegistry::RegisterComponent<SlicedMesh>("SlicedMesh");
    RegisterPropMeshes();
}

}  // namespace Game::Slicing
