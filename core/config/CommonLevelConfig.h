#pragma once

#include "engine/assets/Fields.h"

namespace Data::Configs {

// How long a won or lost level waits, in real time, before its result is announced
struct CommonLevelConfig {
    float winDelayInBossLevels = 0.0f;
    float winDelayInDefaultLevels = 0.0f;
    float loseDelayInLevels = 0.0f;

    float WinDelay(bool hasBoss) const { return hasBoss ? winDelayInBossLevels : winDelayInDefaultLevels; }
    float LoseDelayInLevels() const { return loseDelayInLevels; }

    static void Describe(Engine::FieldList<CommonLevelConfig>& f) {
        f.Field("winDelayInBossLevels", &CommonLevelConfig::winDelayInBossLevels).Required();
        f.Field("winDelayInDefaultLevels", &CommonLevelConfig::winDelayInDefaultLevels).Required();
        f.Field("loseDelayInLevels", &CommonLevelConfig::loseDelayInLevels).Required();
    }
};

}  // namespace Data::Configs
