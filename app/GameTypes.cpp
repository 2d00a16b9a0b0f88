#include "app/GameTypes.h"

#include "core/config/ConfigTypes.h"
#include "core/pool/PoolComponents.h"
#include "flow/levels/LevelComponents.h"
#include "flow/managers/ManagerComponents.h"
#include "engine/core/Layers.h"

namespace Slashway {
namespace {

void NameLayers() {
    // The layers the game's code names; which of them touch is physics configuration
    const char* const names[] = {"Player", "Enemy", "EnemySword", "Sword", "Protector",
                                 "Projectile_Player", "Projectile_Enemy", "Projectile_Reflected", "SlicedPart"};
    int layer = 8;
    for (const char* name : names) Engine::Layers::SetName(layer++, name);
}

}  // namespace

void RegisterGameTypes() {
    NameLayers();
    Data::Configs::RegisterConfigTypes();
    Helpers::RegisterPoolComponents();
    Game::Levels::RegisterLevelComponents();
    Game::Managers::RegisterManagerComponents();
}

}  // namespace Slashway
