#pragma once

#include "engine/assets/Fields.h"

namespace Data::Configs {

// The player's first-person camera
struct EgoCameraConfig {
    float defaultFov = 0.0f;         // degrees, outside slow motion
    float standingFov = 0.0f;        // degrees, while slow motion is active
    float smoothTimeFov = 0.0f;      // seconds
    float enemyTargetHeight = 0.0f;  // looked-at height above a camera target
    bool shouldUseUnscaledTime = false;

    static void Describe(Engine::FieldList<EgoCameraConfig>& f) {
        f.Field("defaultFov", &EgoCameraConfig::defaultFov).Required();
        f.Field("standingFov", &EgoCameraConfig::standingFov).Required();
        f.Field("smoothTimeFov", &EgoCameraConfig::smoothTimeFov).Required();
        f.Field("enemyTargetHeight", &EgoCameraConfig::enemyTargetHeight).Required();
        f.Field("shouldUseUnscaledTime", &EgoCameraConfig::shouldUseUnscaledTime).Required();
    }
};

}  // namespace Data::Configs
