#pragma once

#include "engine/assets/Fields.h"

namespace Data::Configs {

struct SmoothLookAtConfig {
    float lerpSpeed = 0.0f;  // per second

    static void Describe(Engine::FieldList<SmoothLookAtConfig>& f) {
        f.Field("lerpSpeed", &SmoothLookAtConfig::lerpSpeed).Required();
    }
};

}  // namespace Data::Configs
