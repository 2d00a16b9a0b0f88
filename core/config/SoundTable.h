#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/config/AssetKinds.h"
#include "engine/assets/Fields.h"

namespace Data::Serializables {

struct SoundData {
    std::string m_ID;
    Engine::AssetRef<Configs::SoundClipAsset> m_clip;
    float m_volume = 1.0f;

    static void Describe(Engine::FieldList<SoundData>& f) {
        f.Field("m_ID", &SoundData::m_ID).Required();
        f.Field("m_clip", &SoundData::m_clip);
        f.Field("m_volume", &SoundData::m_volume);
    }
};

}  // namespace Data::Serializables

namespace Data::Configs {

// Every sound the game plays, by the string id the code uses
struct SoundTable {
    std::vector<Serializables::SoundData> m_dataArray;

    // The first entry with this id; nullptr when there is none
    const Serializables::SoundData* GetById(std::string_view id) const;

    static void Describe(Engine::FieldList<SoundTable>& f) {
        f.Field("m_dataArray", &SoundTable::m_dataArray).Required();
    }
};

}  // namespace Data::Configs
