#pragma once

#include <string>
#include <vector>

#include "core/config/LevelData.h"

namespace Data::Configs {

// The level lists per platform. A loaded record is shared and read-only, so whoever calls
// Init works on its own copy
struct LevelsOrderConfig {
    std::string prefabsPath;  // where the authoring tool keeps the level templates
    std::vector<Serializables::LevelFunnel> androidLevelFunnels;
    std::vector<Serializables::LevelFunnel> iosLevelFunnels;

    // The game ships the Android level order on every platform
    void Init() { _levelFunnels = androidLevelFunnels; }
    // Empty until Init
    const std::vector<Serializables::LevelFunnel>& LevelFunnels() const { return _levelFunnels; }

    static void Describe(Engine::FieldList<LevelsOrderConfig>& f) {
        f.Field("prefabsPath", &LevelsOrderConfig::prefabsPath);
        f.Field("androidLevelFunnels", &LevelsOrderConfig::androidLevelFunnels).Required();
        f.Field("iosLevelFunnels", &LevelsOrderConfig::iosLevelFunnels);
    }

private:
    std::vector<Serializables::LevelFunnel> _levelFunnels;
};

}  // namespace Data::Configs
