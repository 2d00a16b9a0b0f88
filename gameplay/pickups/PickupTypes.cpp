#include "gameplay/pickups/PickupTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/pickups/PickupMeshes.h"
#include "gameplay/pickups/WorldText.h"

namespace Game::Pickups {

void RegisterPickupTypes() {
    Engine::TypeRegistry::RegisterComponent<HealthComponent>("HealthComponent");
    Engine::TypeRegistry::RegisterComponent<Collectable>("Collectable");
    Engine::TypeRegistry::RegisterComponent<DroppedObject>("DroppedObject");
    Engine::TypeRegistry::RegisterComponent<WorldText>("WorldText");
    RegisterPickupMeshes();
}

}  // namespace Game::Pickups
