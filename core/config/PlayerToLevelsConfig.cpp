#include "core/config/PlayerToLevelsConfig.h"

namespace Data::Configs {

const Engine::AssetRef<PlayerConfig>& PlayerToLevelsConfig::GetPlayerConfig(int levelIndex) const {
    for (const Serializables::PlayerToLevelConfig& entry : playerConfigs)
        if (entry.levelCount == levelIndex + 1) return entry.playerConfig;
    return defaultPlayerConfig;
}

}  // namespace Data::Configs
