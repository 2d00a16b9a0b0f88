#pragma once

#include <cstdint>

namespace Engine {

// The standard easing curves, in the order game data names them (the values match the
// game's configuration enum one for one, so it converts with a cast)
enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

// Overshoot of the Back curves and amplitude of the Elastic ones
inline constexpr float DefaultOvershoot = 1.70158f;

// Eased progress at `t` in [0, 1]: 0 at 0 and 1 at 1 for every curve; Back and Elastic go
// outside [0, 1] in between. `period` shapes Elastic curves (0: the classic 0.3, or 0.45
// for InOutElastic); values below 1 for `overshootOrAmplitude` make Elastic use 1
float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f);

}  // namespace Easing

}  // namespace Engine
