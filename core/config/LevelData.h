#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/config/EnumNames.h"
#include "core/config/LevelEnums.h"

namespace Data::Serializables {

// One entry of the level order: the level template's name in the asset catalogue, and
// what the level bar and analytics say about it
struct LevelData {
    std::string Name;
    Data::Enums::LevelIcon Icon = Data::Enums::LevelIcon::Normal;
    Data::Enums::LevelDifficulty Difficulty = Data::Enums::LevelDifficulty::Easy;

    LevelData() = default;
    LevelData(std::string name, int icon, int difficulty)
        : Name(std::move(name)),
          Icon(static_cast<Data::Enums::LevelIcon>(icon)),
          Difficulty(static_cast<Data::Enums::LevelDifficulty>(difficulty)) {}

    static void Describe(Engine::FieldList<LevelData>& f) {
        f.Field("Name", &LevelData::Name).Required();
        f.Field("Icon", &LevelData::Icon);
        f.Field("Difficulty", &LevelData::Difficulty);
    }
};

// Levels in play order
struct LevelFunnel {
    std::vector<LevelData> datas;

    static void Describe(Engine::FieldList<LevelFunnel>& f) { f.Field("datas", &LevelFunnel::datas).Required(); }
};

}  // namespace Data::Serializables
