#pragma once

#include <cstdint>

namespace Data::Enums {

// The frame phase that advances path movement
enum class UpdateMode : int32_t {
    Frame = 0,        // every rendered frame, scaled frame time
    PhysicsStep = 1,  // every physics step, fixed step time
    LateFrame = 2,    // after all other per-frame work, scaled frame time
};

}  // namespace Data::Enums
