#include "core/config/SkinData.h"

#include <algorithm>

namespace {

using Data::Enums::SkinFlags;

bool ReadFlagName(const Engine::Json& j, SkinFlags& out, Engine::ReadContext& ctx) {
    if (!j.is_string())
        return ctx.Error("expected the name of a flag, found " + Engine::Detail::JsonTypeName(j)), false;
    const std::string& name = j.get_ref<const std::string&>();
    std::string known;
    for (const auto& [n, v] : Engine::EnumNames<SkinFlags>::values) {
        if (n == name) {
            out = v;
            return true;
        }
        known += (known.empty() ? "" : ", ") + std::string(n);
    }
    ctx.Error("unknown value \"" + name + "\" (known: " + known + ")");
    return false;
}

}  // namespace

bool Engine::FieldCodec<SkinFlags>::Read(const Json& j, SkinFlags& out, ReadContext& ctx) {
    if (j.is_string()) return ReadFlagName(j, out, ctx);
    if (!j.is_array()) return ctx.Error("expected a list of flag names, found " + Detail::JsonTypeName(j)), false;
    SkinFlags flags = SkinFlags::None;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::KeyScope scope(ctx, i);
        SkinFlags flag = SkinFlags::None;
        if (!ReadFlagName(j[i], flag, ctx)) {
            ok = false;
            continue;
        }
        flags = flags | flag;
    }
    if (ok) out = flags;
    return ok;
}

namespace Data::Serializables {

int SkinData::GetRVWatchCount() const { return HasFlag(SkinFlags::WatchRV) ? std::max(m_rvWatchCount, 1) : 0; }

}  // namespace Data::Serializables
