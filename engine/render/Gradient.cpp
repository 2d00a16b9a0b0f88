#include "engine/render/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

// Keys need not be sorted in data; the nearest ones on either side are found by a scan
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const Key* below = nullptr;
    const Key* above = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t && (!below || k.time >= below->time)) below = &k;
        if (k.time >= t && (!above || k.time < above->time)) above = &k;
    }
    if (!below) return get(*above);
    if (!above || above->time <= below->time) return get(*below);
    float u = (t - below->time) / (above->time - below->time);
    return get(*below) + (get(*above) - get(*below)) * u;
}

}  // namespace

void GradientColorKey::Describe(FieldList<GradientColorKey>& f) {
    f.Field("color", &GradientColorKey::color);
    f.Field("time", &GradientColorKey::time);
}

void GradientAlphaKey::Describe(FieldList<GradientAlphaKey>& f) {
    f.Field("alpha", &GradientAlphaKey::alpha);
    f.Field("time", &GradientAlphaKey::time);
}

bool FieldCodec<Gradient>::Read(const Json& j, Gradient& out, ReadContext& ctx) {
    if (!j.is_object()) {
        Color color;
        if (!FieldCodec<Color>::Read(j, color, ctx)) return false;
        out = Gradient::Solid(color);
        return true;
    }
    Gradient g;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::KeyScope scope(ctx, it.key());
        if (it.key() == "colorKeys")
            ok = FieldCodec<std::vector<GradientColorKey>>::Read(it.value(), g.colorKeys, ctx) && ok;
        else if (it.key() == "alphaKeys")
            ok = FieldCodec<std::vector<GradientAlphaKey>>::Read(it.value(), g.alphaKeys, ctx) && ok;
        else ctx.Error("unknown key (a gradient holds \"colorKeys\" and \"alphaKeys\")"), ok = false;
    }
    if (ok) out = std::move(g);
    return ok;
}

Gradient Gradient::Between(const Color& from, const Color& to) {
    Gradient g;
    g.colorKeys = {{from, 0.0f}, {to, 1.0f}};
    g.alphaKeys = {{from.a, 0.0f}, {to.a, 1.0f}};
    return g;
}

Color Gradient::Evaluate(float time) const {
    float t = std::clamp(time, 0.0f, 1.0f);
    Color c = Blend(colorKeys, t, Color::White, [](const GradientColorKey& k) { return k.color; });
    c.a = Blend(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace Engine
