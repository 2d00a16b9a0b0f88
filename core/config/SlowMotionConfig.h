#pragma once

#include "engine/assets/Fields.h"
#include "engine/math/AnimationCurve.h"

namespace Data::Configs {

struct SlowMotionConfig {
    float duration = 0.0f;                     // seconds of real time, when the caller gives none
    float smallerTimeScaleThreshold = 0.0f;    // progress below which an episode never speeds time up
    Engine::AnimationCurve defaultSlowMotion;  // episode progress 0..1 to time scale

    float Duration() const { return duration; }
    float SmallerTimeScaleThreshold() const { return smallerTimeScaleThreshold; }
    const Engine::AnimationCurve& DefaultSlowMotion() const { return defaultSlowMotion; }

    static void Describe(Engine::FieldList<SlowMotionConfig>& f) {
        f.Field("duration", &SlowMotionConfig::duration).Required();
        f.Field("smallerTimeScaleThreshold", &SlowMotionConfig::smallerTimeScaleThreshold).Required();
        f.Field("defaultSlowMotion", &SlowMotionConfig::defaultSlowMotion).Required();
    }
};

}  // namespace Data::Configs
