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
    // The framing of the look, in degrees against the run's heading: the look is tilted by
    // framingPitch (negative looks down, which lifts the horizon), then held within the pitch
    // bounds and within lookYawMax either side. The defaults leave every look as it is
    float framingPitch = 0.0f;
    float lookPitchMin = -90.0f;
    float lookPitchMax = 90.0f;
    float lookYawMax = 180.0f;

    static void Describe(Engine::FieldList<EgoCameraConfig>& f) {
        f.Field("defaultFov", &EgoCameraConfig::defaultFov).Required();
        f.Field("standingFov", &EgoCameraConfig::standingFov).Required();
        f.Field("smoothTimeFov", &EgoCameraConfig::smoothTimeFov).Required();
        f.Field("enemyTargetHeight", &EgoCameraConfig::enemyTargetHeight).Required();
        f.Field("shouldUseUnscaledTime", &EgoCameraConfig::shouldUseUnscaledTime).Required();
        f.Field("framingPitch", &EgoCameraConfig::framingPitch);
        f.Field("lookPitchMin", &EgoCameraConfig::lookPitchMin);
        f.Field("lookPitchMax", &EgoCameraConfig::lookPitchMax);
        f.Field("lookYawMax", &EgoCameraConfig::lookYawMax);
    }
};

}  // namespace Data::Configs
