#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/math/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color = Color::White;
    float time = 0.0f;
    static void Describe(FieldList<GradientColorKey>& f);
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    static void Describe(FieldList<GradientAlphaKey>& f);
};

// Colour over 0..1 (a trail's length, a particle's life): colour and alpha keys blended
// linearly, each held flat beyond its first and last key. No keys is opaque white
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Gradient() = default;
    // From `from` to `to`, alpha included
    static Gradient Between(const Color& from, const Color& to);

    // One colour all along
    static Gradient Solid(const Color& color) { return Between(color, color); }

    Color Evaluate(float time) const;
};

// {"colorKeys": [{"color": ..., "time": ...}], "alphaKeys": [{"alpha": ..., "time": ...}]},
// or a single colour ("#FF8800", [1, 0.5, 0, 1]) for a gradient of that colour only
template <>
struct FieldCodec<Gradient> {
    static bool Read(const Json& j, Gradient& out, ReadContext& ctx);
};

}  // namespace Engine
