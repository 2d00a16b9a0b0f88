#include "gameplay/player/PlayerTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "gameplay/player/LevelTriggers.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/SplineMovement.h"

namespace Game::Players {

void RegisterPlayerTypes() {
    Engine::TypeRegistry::RegisterComponent<Player>("Player");
    Engine::TypeRegistry::RegisterComponent<SplineMovement>("SplineMovement");
    Engine::TypeRegistry::RegisterComponent<PlayerDeathCollider>("PlayerDeathCollider");
    Engine::TypeRegistry::RegisterComponent<PlayerSpeedTrigger>("PlayerSpeedTrigger");
    Engine::TypeRegistry::RegisterComponent<NoSlowMotionZone>("NoSlowMotionZone");
    Engine::TypeRegistry::RegisterComponent<ActivateObjectTrigger>("ActivateObjectTrigger");
}

}  // namespace Game::Players
