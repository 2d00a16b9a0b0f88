#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"

namespace Data::Configs {

// How the sword follows the finger. Two-dimensional distances are screen pixels, times are
// seconds of real time, rates are per second
struct SwordConfig {
    float nearPositionZ = 0.0f;  // camera depth of the sword's position
    float farPositionZ = 0.0f;   // camera depth of the point it aims at
    float factorNear = 0.0f;     // pointer gain of the near point; also scales its disc
    float factorFar = 0.0f;      // pointer gain of the far point; also scales its disc
    float maxDistance2D = 0.0f;  // disc radius around the screen centre, before the factor
    float lerpSpeedNear = 0.0f;
    float lerpSpeedFar = 0.0f;
    float angleLerpSpeed = 0.0f;
    float smoothTime = 0.0f;
    float angleSmoothTime = 0.0f;
    float sensitivity = 0.0f;  // pointer pixels to MouseDelta
    glm::vec3 swordOffsetNear{0.0f};
    glm::vec3 swordOffsetFar{0.0f};
    float backToOriginLerpSpeed = 0.0f;
    float backToOriginDelay = 0.0f;  // glide after the finger lifts
    float disableDelay = 0.0f;       // idle time before the collision shapes switch off
    float disableTrailDelay = 0.0f;
    float enableDelay = 0.0f;    // movement before a hidden blade shows again; 0 is at once
    bool shouldUseLerp = false;  // false: critically damped smoothing
    bool repositionOnInputDown = false;
    bool backToOriginEnabled = false;
    bool disableCollidersOnIdle = false;
    bool disableTrailRenderersOnIdle = false;
    bool hideSwordAtStart = false;
    bool hideSwordOnIdle = false;
    bool colliderEnabledOnStart = false;

    static void Describe(Engine::FieldList<SwordConfig>& f) {
        f.Field("nearPositionZ", &SwordConfig::nearPositionZ).Required();
        f.Field("farPositionZ", &SwordConfig::farPositionZ).Required();
        f.Field("factorNear", &SwordConfig::factorNear).Required();
        f.Field("factorFar", &SwordConfig::factorFar).Required();
        f.Field("maxDistance2D", &SwordConfig::maxDistance2D).Required();
        f.Field("lerpSpeedNear", &SwordConfig::lerpSpeedNear).Required();
        f.Field("lerpSpeedFar", &SwordConfig::lerpSpeedFar).Required();
        f.Field("angleLerpSpeed", &SwordConfig::angleLerpSpeed).Required();
        f.Field("smoothTime", &SwordConfig::smoothTime).Required();
        f.Field("angleSmoothTime", &SwordConfig::angleSmoothTime).Required();
        f.Field("sensitivity", &SwordConfig::sensitivity).Required();
        f.Field("swordOffsetNear", &SwordConfig::swordOffsetNear).Required();
        f.Field("swordOffsetFar", &SwordConfig::swordOffsetFar).Required();
        f.Field("backToOriginLerpSpeed", &SwordConfig::backToOriginLerpSpeed).Required();
        f.Field("backToOriginDelay", &SwordConfig::backToOriginDelay).Required();
        f.Field("disableDelay", &SwordConfig::disableDelay).Required();
        f.Field("disableTrailDelay", &SwordConfig::disableTrailDelay).Required();
        f.Field("enableDelay", &SwordConfig::enableDelay).Required();
        f.Field("shouldUseLerp", &SwordConfig::shouldUseLerp).Required();
        f.Field("repositionOnInputDown", &SwordConfig::repositionOnInputDown).Required();
        f.Field("backToOriginEnabled", &SwordConfig::backToOriginEnabled).Required();
        f.Field("disableCollidersOnIdle", &SwordConfig::disableCollidersOnIdle).Required();
        f.Field("disableTrailRenderersOnIdle", &SwordConfig::disableTrailRenderersOnIdle).Required();
        f.Field("hideSwordAtStart", &SwordConfig::hideSwordAtStart).Required();
        f.Field("hideSwordOnIdle", &SwordConfig::hideSwordOnIdle).Required();
        f.Field("colliderEnabledOnStart", &SwordConfig::colliderEnabledOnStart).Required();
    }
};

}  // namespace Data::Configs
