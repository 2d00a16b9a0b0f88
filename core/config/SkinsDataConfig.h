#pragma once

#include <string_view>
#include <vector>

#include "core/config/SkinData.h"

namespace Data::Configs {

// The skin list per platform. A loaded record is shared and read-only, so whoever calls
// Init works on its own copy
struct SkinsDataConfig {
    std::vector<Serializables::SkinData> androidSkinsData;
    std::vector<Serializables::SkinData> iosSkinsData;

    // The game ships the Android skin list on every platform
    void Init() { _skinsData = androidSkinsData; }
    // The list in use, empty until Init; a skin's index is its position here
    const std::vector<Serializables::SkinData>& SkinsData() const { return _skinsData; }
    int SkinsCount() const { return static_cast<int>(_skinsData.size()); }
    // -1 for an empty name or no match
    int GetSkinIndexByName(std::string_view name) const;

    static void Describe(Engine::FieldList<SkinsDataConfig>& f) {
        f.Field("androidSkinsData", &SkinsDataConfig::androidSkinsData).Required();
        f.Field("iosSkinsData", &SkinsDataConfig::iosSkinsData);
    }

private:
    std::vector<Serializables::SkinData> _skinsData;
};

}  // namespace Data::Configs
