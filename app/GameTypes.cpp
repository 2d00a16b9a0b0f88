#include "app/GameTypes.h"

#include "common/CommonComponents.h"
#include "core/config/ConfigTypes.h"
#include "core/effects/EffectComponents.h"
#include "core/pool/PoolComponents.h"
#include "core/timescale/TimeScaleComponents.h"
#include "flow/cameras/CameraComponents.h"
#include "flow/levels/LevelComponents.h"
#include "flow/scenery/SceneryComponents.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/sword/SwordComponents.h"
#include "progression/skins/SkinComponents.h"
#include "flow/managers/ManagerComponents.h"
#include "gameplay/audio/AudioComponents.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/SplineComponents.h"

namespace Slashway {

void RegisterGameTypes() {
    // Layer names come first: templates name layers in their masks
    Engine::RegisterPhysicsComponents();
    Engine::LoadPhysicsSettings();
    Data::Configs::RegisterConfigTypes();
    Game::Skins::RegisterSkinTypes();
    Helpers::RegisterPoolComponents();
    Game::Levels::RegisterLevelComponents();
    Game::Managers::RegisterManagerComponents();
    Helpers::RegisterTimeScaleComponents();
    Game::Managers::RegisterAudioComponents();
    Engine::RegisterSplineComponents();
    Orvek::Common::RegisterCommonComponents();
    Game::Components::RegisterCameraComponents();
    Game::Players::RegisterPlayerTypes();
    Game::Players::RegisterSwordTypes();
    Game::Scenery::RegisterSceneryTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterRenderComponents();
    Helpers::RegisterEffectComponents();
}

}  // namespace Slashway
