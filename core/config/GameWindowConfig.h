#pragma once

#include "engine/assets/Fields.h"

namespace Data::Configs {

struct GameWindowConfig {
    float disableKeyDisplayDuration = 0.0f;  // seconds the key counter shows after a pickup
    int levelShowCoinDisplay = 0;            // completed levels before the coin counter shows

    static void Describe(Engine::FieldList<GameWindowConfig>& f) {
        f.Field("disableKeyDisplayDuration", &GameWindowConfig::disableKeyDisplayDuration).Required();
        f.Field("levelShowCoinDisplay", &GameWindowConfig::levelShowCoinDisplay).Required();
    }
};

}  // namespace Data::Configs
