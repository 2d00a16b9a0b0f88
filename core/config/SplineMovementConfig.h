#pragma once

#include "core/config/EnumNames.h"
#include "core/config/UpdateMode.h"

namespace Data::Configs {

// Movement along the level path
struct SplineMovementConfig {
    float defaultSpeed = 0.0f;     // distance per second, at the start of a run and on every reset
    float yPositionOffset = 0.0f;  // added along world up
    float xPositionOffset = 0.0f;  // sideways; positive is to the right of the path's direction
    bool shouldStopAtEnd = false;  // false: wrap round to the other end
    bool shouldSetRotation = false;
    Data::Enums::UpdateMode updateMode = Data::Enums::UpdateMode::Frame;

    static void Describe(Engine::FieldList<SplineMovementConfig>& f) {
        f.Field("defaultSpeed", &SplineMovementConfig::defaultSpeed).Required();
        f.Field("yPositionOffset", &SplineMovementConfig::yPositionOffset).Required();
        f.Field("xPositionOffset", &SplineMovementConfig::xPositionOffset).Required();
        f.Field("shouldStopAtEnd", &SplineMovementConfig::shouldStopAtEnd).Required();
        f.Field("shouldSetRotation", &SplineMovementConfig::shouldSetRotation).Required();
        f.Field("updateMode", &SplineMovementConfig::updateMode).Required();
    }
};

}  // namespace Data::Configs
