#pragma once

#include <string>
#include <vector>

#include "engine/assets/Fields.h"

namespace Data::Serializables {

struct TrySkinData {
    std::string SkinName;  // the skin's m_name

    static void Describe(Engine::FieldList<TrySkinData>& f) { f.Field("SkinName", &TrySkinData::SkinName).Required(); }
};

}  // namespace Data::Serializables

namespace Data::Configs {

// The rotation of skins that levels lend for trying, in order
struct TrySkinsConfig {
    std::vector<Serializables::TrySkinData> data;

    static void Describe(Engine::FieldList<TrySkinsConfig>& f) { f.Field("data", &TrySkinsConfig::data).Required(); }
};

}  // namespace Data::Configs
