#pragma once

#include "engine/assets/Fields.h"

namespace Data::Configs {

// From how many completed levels on each lobby element shows, so a new player meets them
// one at a time
struct LobbyWindowConfig {
    int levelShowCoinDisplay = 0;
    int levelShowSettingsButton = 0;
    int levelShowShopButton = 0;

    static void Describe(Engine::FieldList<LobbyWindowConfig>& f) {
        f.Field("levelShowCoinDisplay", &LobbyWindowConfig::levelShowCoinDisplay).Required();
        f.Field("levelShowSettingsButton", &LobbyWindowConfig::levelShowSettingsButton).Required();
        f.Field("levelShowShopButton", &LobbyWindowConfig::levelShowShopButton).Required();
    }
};

}  // namespace Data::Configs
