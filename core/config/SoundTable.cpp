#include "core/config/SoundTable.h"

namespace Data::Configs {

// Ids are compared whole: matching on a string hash alone would hand back another sound
// whenever two ids collide
const Serializables::SoundData* SoundTable::GetById(std::string_view id) const {
    for (const Serializables::SoundData& data : m_dataArray)
        if (data.m_ID == id) return &data;
    return nullptr;
}

}  // namespace Data::Configs
