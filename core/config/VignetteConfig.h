#pragma once

#include "engine/assets/Fields.h"
#include "engine/math/Color.h"

namespace Data::Configs {

// One screen-edge pulse: rises to `amount` over half of `duration` (game time), then fades
// out again unless it stays
struct VignetteConfig {
    Engine::Color color = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    float duration = 0.8f;
    float amount = 1.0f;
    bool stayAfterPlaying = true;

    static void Describe(Engine::FieldList<VignetteConfig>& f) {
        f.Field("color", &VignetteConfig::color);
        f.Field("duration", &VignetteConfig::duration);
        f.Field("amount", &VignetteConfig::amount);
        f.Field("stayAfterPlaying", &VignetteConfig::stayAfterPlaying);
    }
};

}  // namespace Data::Configs
