#pragma once

#include <vector>

#include "core/config/PlayerConfig.h"

namespace Data::Serializables {

struct PlayerToLevelConfig {
    int levelCount = 0;  // 1-based level number
    Engine::AssetRef<Configs::PlayerConfig> playerConfig;

    static void Describe(Engine::FieldList<PlayerToLevelConfig>& f) {
        f.Field("levelCount", &PlayerToLevelConfig::levelCount).Required();
        f.Field("playerConfig", &PlayerToLevelConfig::playerConfig).Required();
    }
};

}  // namespace Data::Serializables

namespace Data::Configs {

// Which player configuration a level uses
struct PlayerToLevelsConfig {
    std::vector<Serializables::PlayerToLevelConfig> playerConfigs;
    Engine::AssetRef<PlayerConfig> defaultPlayerConfig;

    // The first entry for level number levelIndex + 1, else the default
    const Engine::AssetRef<PlayerConfig>& GetPlayerConfig(int levelIndex) const;

    static void Describe(Engine::FieldList<PlayerToLevelsConfig>& f) {
        f.Field("playerConfigs", &PlayerToLevelsConfig::playerConfigs);
        f.Field("defaultPlayerConfig", &PlayerToLevelsConfig::defaultPlayerConfig).Required();
    }
};

}  // namespace Data::Configs
