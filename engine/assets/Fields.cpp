#include "engine/assets/Fields.h"

#include "engine/math/Rotation.h"

namespace Engine {

void ReadContext::Error(std::string message) { m_report.Add({m_file, ObjectPath(), KeyPath(), std::move(message)}); }

std::string ReadContext::ObjectPath() const {
    return m_component.empty() ? m_objectPath : m_objectPath + ":" + std::string(m_component);
}

std::string ReadContext::KeyPath() const {
    std::string path;
    for (const Key& key : m_keys) {
        if (key.isIndex) {
            path += "[" + std::to_string(key.index) + "]";
        } else {
            if (!path.empty()) path += '.';
            path += key.name;
        }
    }
    return path;
}

namespace Detail {

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

bool ReadNumbers(const Json& j, float* out, size_t count, ReadContext& ctx) {
    if (!j.is_array() || j.size() != count) {
        ctx.Error("expected a list of " + std::to_string(count) + " numbers, found " + JsonTypeName(j));
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            ctx.Error("expected a list of " + std::to_string(count) + " numbers");
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace Detail

bool FieldCodec<glm::quat>::Read(const Json& j, glm::quat& out, ReadContext& ctx) {
    float degrees[3];
    if (!Detail::ReadNumbers(j, degrees, 3, ctx)) return false;
    out = Math::Euler(degrees[0], degrees[1], degrees[2]);
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        std::optional<Color> parsed = Color::FromHex(j.get<std::string>());
        if (!parsed) return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""), false;
        out = *parsed;
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        if (!Detail::ReadNumbers(j, c, j.size(), ctx)) return false;
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    ctx.Error("expected a colour \"#RRGGBB\" or a list [r, g, b, a], found " + Detail::JsonTypeName(j));
    return false;
}

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected a list of curve keys, found " + Detail::JsonTypeName(j)), false;
    AnimationCurve curve;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::KeyScope scope(ctx, i);
        Keyframe key;
        const Json& k = j[i];
        if (k.is_array()) {
            float v[4] = {0, 0, 0, 0};
            if (k.size() != 2 && k.size() != 4) {
                ctx.Error("expected [time, value] or [time, value, inTangent, outTangent]");
                ok = false;
                continue;
            }
            if (!Detail::ReadNumbers(k, v, k.size(), ctx)) {
                ok = false;
                continue;
            }
            key = {v[0], v[1], v[2], v[3]};
        } else if (k.is_object()) {
            for (auto it = k.begin(); it != k.end(); ++it) {
                ReadContext::KeyScope inner(ctx, it.key());
                float* slot = it.key() == "time"         ? &key.time
                              : it.key() == "value"      ? &key.value
                              : it.key() == "inTangent"  ? &key.inTangent
                              : it.key() == "outTangent" ? &key.outTangent
                                                         : nullptr;
                if (!slot) {
                    ctx.Error("unknown key");
                    ok = false;
                } else if (!FieldCodec<float>::Read(it.value(), *slot, ctx)) {
                    ok = false;
                }
            }
        } else {
            ctx.Error("expected a curve key, found " + Detail::JsonTypeName(k));
            ok = false;
            continue;
        }
        curve.AddKey(key);
    }
    if (ok) out = std::move(curve);
    return ok;
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, ReadContext& ctx) {
    if (j.is_number_integer()) {
        out.value = uint32_t(j.get<int64_t>());
        return true;
    }
    if (!j.is_array()) return ctx.Error("expected a list of layer names, found " + Detail::JsonTypeName(j)), false;
    LayerMask mask;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::KeyScope scope(ctx, i);
        int layer = j[i].is_string() ? Layers::NameToLayer(j[i].get<std::string>()) : -1;
        if (layer < 0) {
            ctx.Error(j[i].is_string() ? "unknown layer \"" + j[i].get<std::string>() + "\"" : "expected a layer name");
            ok = false;
            continue;
        }
        mask.value |= 1u << layer;
    }
    if (ok) out = mask;
    return ok;
}

}  // namespace Engine
