#pragma once

#include "core/config/EnumNames.h"
#include "core/config/VibrationType.h"

namespace Data::Configs {

// The haptic preset of each moment that vibrates
struct VibrationsConfig {
    Data::Enums::VibrationType skinUnlocked = Data::Enums::VibrationType::Light;
    Data::Enums::VibrationType collisionWithProtector = Data::Enums::VibrationType::Light;
    Data::Enums::VibrationType playerSwordCollision = Data::Enums::VibrationType::Light;
    Data::Enums::VibrationType dropCollected = Data::Enums::VibrationType::Light;

    static void Describe(Engine::FieldList<VibrationsConfig>& f) {
        f.Field("skinUnlocked", &VibrationsConfig::skinUnlocked).Required();
        f.Field("collisionWithProtector", &VibrationsConfig::collisionWithProtector).Required();
        f.Field("playerSwordCollision", &VibrationsConfig::playerSwordCollision).Required();
        f.Field("dropCollected", &VibrationsConfig::dropCollected).Required();
    }
};

}  // namespace Data::Configs
