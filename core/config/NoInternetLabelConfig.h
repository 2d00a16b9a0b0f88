#pragma once

#include "engine/assets/Fields.h"

namespace Data::Configs {

// The no-internet hint's rise and fall: local vertical positions of the label and the two
// durations (seconds) between them
struct NoInternetLabelConfig {
    float SpawnPositionInY = 0.0f;
    float MaxPositionInY = 0.0f;
    float MinPositionInY = 0.0f;
    float DurationFromSpawnToMaxYPosition = 0.0f;
    float DurationFromMaxToMinYPosition = 0.0f;

    static void Describe(Engine::FieldList<NoInternetLabelConfig>& f) {
        f.Field("SpawnPositionInY", &NoInternetLabelConfig::SpawnPositionInY).Required();
        f.Field("MaxPositionInY", &NoInternetLabelConfig::MaxPositionInY).Required();
        f.Field("MinPositionInY", &NoInternetLabelConfig::MinPositionInY).Required();
        f.Field("DurationFromSpawnToMaxYPosition", &NoInternetLabelConfig::DurationFromSpawnToMaxYPosition).Required();
        f.Field("DurationFromMaxToMinYPosition", &NoInternetLabelConfig::DurationFromMaxToMinYPosition).Required();
    }
};

}  // namespace Data::Configs
