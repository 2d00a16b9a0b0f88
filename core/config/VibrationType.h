#pragma once

#include <cstdint>

namespace Data::Enums {

// The haptics presets: light, medium and heavy impact
enum class VibrationType : int32_t {
    Light = 0,
    Medium = 1,
    Heavy = 2,
};

}  // namespace Data::Enums
