#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"

namespace Engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings(); }

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1.0f;
    float d = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            if (span <= 0.0f) return d < fogEndDistance ? 1.0f : 0.0f;
            return std::clamp((fogEndDistance - d) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential: return std::exp(-fogDensity * d);
        case FogMode::ExponentialSquared: return std::exp(-(fogDensity * d) * (fogDensity * d));
    }
    return 1.0f;
}

float RenderSettings::FogHiddenDistance() const {
    if (!fog) return std::numeric_limits<float>::infinity();
    // Exponential fog never reaches zero: a 255th of the colour left is nothing on screen
    constexpr float kInvisible = 5.5413f;  // ln 255
    switch (fogMode) {
        case FogMode::Linear: return std::max(fogEndDistance, 0.0f);
        case FogMode::Exponential:
            return fogDensity > 0.0f ? kInvisible / fogDensity : std::numeric_limits<float>::infinity();
        case FogMode::ExponentialSquared:
            return fogDensity > 0.0f ? std::sqrt(kInvisible) / fogDensity : std::numeric_limits<float>::infinity();
    }
    return std::numeric_limits<float>::infinity();
}

Color RenderSettings::AmbientFor(float normalY) const {
    Color sky = ambientSkyColor, equator = ambientEquatorColor, ground = ambientGroundColor;
    if (ambientMode == AmbientMode::Skybox && skybox) {
        sky = skybox->GetColor("_SkyColor", sky);
        equator = skybox->GetColor("_HorizonColor", equator);
        ground = skybox->GetColor("_GroundColor", ground);
    }
    Color c = ambientMode == AmbientMode::Flat ? sky
              : normalY >= 0.0f                ? Color::Lerp(equator, sky, normalY)
                                               : Color::Lerp(equator, ground, -normalY);
    c = c * ambientIntensity;
    c.a = 1.0f;
    return c;
}

}  // namespace Engine
