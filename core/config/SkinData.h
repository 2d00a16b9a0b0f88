#pragma once

#include <cstdint>
#include <string>

#include "core/config/AssetKinds.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"

namespace Data::Enums {

enum class SkinFlags : int32_t {
    None = 0,
    BuyWithCoins = 1,  // has a coin price in the shop
    WatchRV = 4,       // earned with rewarded videos; never drawn at random
};

constexpr SkinFlags operator|(SkinFlags a, SkinFlags b) {
    return static_cast<SkinFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr SkinFlags operator&(SkinFlags a, SkinFlags b) {
    return static_cast<SkinFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

}  // namespace Data::Enums

SW_ENUM_NAMES(Data::Enums::SkinFlags, {"None", Data::Enums::SkinFlags::None},
              {"BuyWithCoins", Data::Enums::SkinFlags::BuyWithCoins}, {"WatchRV", Data::Enums::SkinFlags::WatchRV});

// Flags are authored as a list of names, ["BuyWithCoins", "WatchRV"], or one name
template <>
struct Engine::FieldCodec<Data::Enums::SkinFlags> {
    static bool Read(const Json& j, Data::Enums::SkinFlags& out, ReadContext& ctx);
};

namespace Data::Serializables {

// One skin of the global skin list; other code knows it by its index in that list
struct SkinData {
    int32_t m_category = 0;  // 0 trail, 1 sword
    Data::Enums::SkinFlags m_flags = Data::Enums::SkinFlags::None;
    Engine::AssetRef<Engine::Template> m_object;  // the model in the game and in previews
    Engine::AssetRef<Configs::SpriteAsset> m_icon;
    Engine::AssetRef<Configs::SpriteAsset> m_icon2;  // win-screen reward picture
    Engine::AssetRef<Configs::SpriteAsset> m_icon3;  // and its mask
    std::string m_name;                              // display name; also the key of the try-skin list and of analytics
    int64_t m_costCoins = 0;                         // 0 or less: no price
    int32_t m_requiredCompletedLevelCount = 0;       // 0: none
    int32_t m_rvWatchCount = 0;

    bool HasFlag(Data::Enums::SkinFlags flag) const { return (m_flags & flag) != Data::Enums::SkinFlags::None; }
    // Videos that unlock the skin: 0 without WatchRV, else m_rvWatchCount but at least one
    int GetRVWatchCount() const;

    static void Describe(Engine::FieldList<SkinData>& f) {
        f.Field("m_category", &SkinData::m_category).Required();
        f.Field("m_flags", &SkinData::m_flags);
        f.Field("m_object", &SkinData::m_object);
        f.Field("m_icon", &SkinData::m_icon);
        f.Field("m_icon2", &SkinData::m_icon2);
        f.Field("m_icon3", &SkinData::m_icon3);
        f.Field("m_name", &SkinData::m_name).Required();
        f.Field("m_costCoins", &SkinData::m_costCoins);
        f.Field("m_requiredCompletedLevelCount", &SkinData::m_requiredCompletedLevelCount);
        f.Field("m_rvWatchCount", &SkinData::m_rvWatchCount);
    }
};

}  // namespace Data::Serializables
