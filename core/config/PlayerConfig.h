#pragma once

#include "core/config/DeathAnimationConfig.h"
#include "core/config/EgoCameraConfig.h"
#include "core/config/SmoothLookAtConfig.h"
#include "core/config/SplineMovementConfig.h"
#include "core/config/VignetteConfig.h"

namespace Data::Configs {

// Everything the player object is set up with for a group of levels
struct PlayerConfig {
    Engine::AssetRef<EgoCameraConfig> egoCameraConfig;
    Engine::AssetRef<SmoothLookAtConfig> smoothLookAtConfig;
    Engine::AssetRef<SplineMovementConfig> splineMovementConfig;
    Engine::AssetRef<VignetteConfig> vignetteFlashConfig;
    Engine::AssetRef<VignetteConfig> vignetteDeathConfig;
    Engine::AssetRef<VignetteConfig> vignetteDamageConfig;
    Engine::AssetRef<DeathAnimationConfig> deathAnimationConfig;

    static void Describe(Engine::FieldList<PlayerConfig>& f) {
        f.Field("egoCameraConfig", &PlayerConfig::egoCameraConfig).Required();
        f.Field("smoothLookAtConfig", &PlayerConfig::smoothLookAtConfig).Required();
        f.Field("splineMovementConfig", &PlayerConfig::splineMovementConfig).Required();
        f.Field("vignetteFlashConfig", &PlayerConfig::vignetteFlashConfig).Required();
        f.Field("vignetteDeathConfig", &PlayerConfig::vignetteDeathConfig).Required();
        f.Field("vignetteDamageConfig", &PlayerConfig::vignetteDamageConfig).Required();
        f.Field("deathAnimationConfig", &PlayerConfig::deathAnimationConfig).Required();
    }
};

}  // namespace Data::Configs
