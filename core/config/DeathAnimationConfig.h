#pragma once

#include "core/config/Ease.h"
#include "core/config/EnumNames.h"

namespace Data::Configs {

// The camera drop and roll when the player dies
struct DeathAnimationConfig {
    float targetCameraHeight = 0.6f;      // local height of the camera root at the end
    float targetCameraZRotation = 70.0f;  // degrees of roll at the end
    Data::Enums::Ease heightEasing = Data::Enums::Ease::InExpo;
    Data::Enums::Ease rotationEasing = Data::Enums::Ease::OutBounce;
    float animationTime = 0.6f;  // seconds

    static void Describe(Engine::FieldList<DeathAnimationConfig>& f) {
        f.Field("targetCameraHeight", &DeathAnimationConfig::targetCameraHeight);
        f.Field("targetCameraZRotation", &DeathAnimationConfig::targetCameraZRotation);
        f.Field("heightEasing", &DeathAnimationConfig::heightEasing);
        f.Field("rotationEasing", &DeathAnimationConfig::rotationEasing);
        f.Field("animationTime", &DeathAnimationConfig::animationTime);
    }
};

}  // namespace Data::Configs
