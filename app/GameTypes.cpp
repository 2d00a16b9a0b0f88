#include "app/GameTypes.h"

#include "common/CommonComponents.h"
#include "core/config/ConfigTypes.h"
#include "core/pool/PoolComponents.h"
#include "core/timescale/TimeScaleComponents.h"
#include "flow/levels/LevelComponents.h"
#include "flow/managers/ManagerComponents.h"
#include "gameplay/audio/AudioComponents.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/core/Layers.h"
#include "engine/spline/SplineComponents.h"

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
    Helpers::RegisterTimeScaleComponents();
    Game::Managers::RegisterAudioComponents();
    Engine::RegisterSplineComponents();
    Orvek::Common::RegisterCommonComponents();
    Engine::RegisterAnimationTypes();
}

}  // namespace Slashway
