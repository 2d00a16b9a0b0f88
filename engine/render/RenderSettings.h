#pragma once

#include <memory>

#include "engine/assets/Fields.h"
#include "engine/math/Color.h"

namespace Engine {

class Material;

// Where the ambient light comes from: the sky material's colours, a three-colour gradient
// (sky above, equator at the horizon, ground below) or one flat colour (the sky colour)
enum class AmbientMode { Skybox, Trilight, Flat };

enum class FogMode { Linear, Exponential, ExponentialSquared };

}  // namespace Engine

// "Gradient" is what level data has always called the three-colour mode
SW_ENUM_NAMES(Engine::AmbientMode, {"Skybox", Engine::AmbientMode::Skybox}, {"Trilight", Engine::AmbientMode::Trilight},
              {"Gradient", Engine::AmbientMode::Trilight}, {"Flat", Engine::AmbientMode::Flat});
SW_ENUM_NAMES(Engine::FogMode, {"Linear", Engine::FogMode::Linear}, {"Exponential", Engine::FogMode::Exponential},
              {"ExponentialSquared", Engine::FogMode::ExponentialSquared});

namespace Engine {

// The scene's look, shared by every camera: ambient light, fog and sky. A level may set it
// when it starts; Reset puts back the start-up values
struct RenderSettings {
    AmbientMode ambientMode = AmbientMode::Trilight;
    Color ambientSkyColor{0.62f, 0.72f, 0.86f, 1.0f};
    Color ambientEquatorColor{0.52f, 0.54f, 0.58f, 1.0f};
    Color ambientGroundColor{0.3f, 0.28f, 0.26f, 1.0f};
    float ambientIntensity = 1.0f;

    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.02f;  // exponential modes
    float fogStartDistance = 10.0f;
    float fogEndDistance = 80.0f;

    // Drawn behind everything by cameras that clear to the sky; null draws a default sky
    std::shared_ptr<Material> skybox;

    static RenderSettings& Current();
    static void Reset();

    // The fraction of a surface's own colour left at this distance from the eye (1: no fog)
    float FogFactor(float distance) const;
    // The distance past which the fog leaves nothing of what is behind it; infinite without fog
    float FogHiddenDistance() const;
    // The ambient colour a surface with this (unit) normal receives, intensity included
    Color AmbientFor(float normalY) const;
};

}  // namespace Engine
