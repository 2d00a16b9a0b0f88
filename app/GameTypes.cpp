#include "app/GameTypes.h"

#include "audio/AudioComponents.h"
#include "common/CommonComponents.h"
#include "core/config/ConfigTypes.h"
#include "core/effects/EffectComponents.h"
#include "core/pool/PoolComponents.h"
#include "core/timescale/TimeScaleComponents.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/SplineComponents.h"
#include "engine/ui/UiComponents.h"
#include "flow/cameras/CameraComponents.h"
#include "flow/levels/LevelComponents.h"
#include "flow/levels/LevelPrefabNameBuilder.h"
#include "flow/managers/ManagerComponents.h"
#include "flow/scenery/SceneryComponents.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/enemies/EnemyTypes.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/PickupTypes.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/projectiles/ProjectileTypes.h"
#include "gameplay/slicing/SlicingTypes.h"
#include "gameplay/sword/SwordComponents.h"
#include "progression/skins/SkinComponents.h"
#include "services/ButtonClickTracker.h"
#include "services/consent/ConsentTypes.h"
#include "ui/UIComponents.h"

namespace Slashway {

namespace {

// What a level's name announces, from what it holds (inactive objects too)
void RegisterLevelNameProbes() {
    using Game::Levels::LevelFeature;
    using Game::Levels::LevelPrefabNameBuilder;
    LevelPrefabNameBuilder::SetFeatureProbe(LevelFeature::Key, [](const Engine::GameObject& root) {
        for (const auto* pickup : root.GetComponentsInChildren<Game::Pickups::Collectable>(true))
            if (pickup->CurrencyType() == Data::Enums::CurrencyType::Key) return true;
        return false;
    });
    LevelPrefabNameBuilder::SetFeatureProbe(LevelFeature::Boss, [](const Engine::GameObject& root) {
        for (const auto* enemy : root.GetComponentsInChildren<Game::Enemies::Enemy>(true))
            if (enemy->IsBoss()) return true;
        return false;
    });
}

}  // namespace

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
    Helpers::RegisterAnalyticsComponents();
    UCM::RegisterConsentTypes();
    Game::Components::RegisterCameraComponents();
    Game::Players::RegisterPlayerTypes();
    Game::Players::RegisterSwordTypes();
    Game::Slicing::RegisterSlicingTypes();
    Game::Enemies::RegisterEnemyTypes();
    Game::Projectiles::RegisterProjectileTypes();
    Game::Pickups::RegisterPickupTypes();
    RegisterLevelNameProbes();
    UI::RegisterUIComponents();
    Game::Scenery::RegisterSceneryTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterRenderComponents();
    Engine::RegisterUiComponents();
    Helpers::RegisterEffectComponents();
}

}  // namespace Slashway
