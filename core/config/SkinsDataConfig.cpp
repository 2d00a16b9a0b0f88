#include "core/config/SkinsDataConfig.h"

namespace Data::Configs {

int SkinsDataConfig::GetSkinIndexByName(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < _skinsData.size(); ++i)
        if (_skinsData[i].m_name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Data::Configs
