#pragma once

#include "core/config/EnumNames.h"
#include "core/config/WeaponType.h"
#include "engine/assets/Fields.h"

namespace Game::Levels {

// One weapon a level offers before it starts; a level manager with any marks an ability level
struct WeaponOption {
    Data::Enums::WeaponType type = Data::Enums::WeaponType::Sword;

    static void Describe(Engine::FieldList<WeaponOption>& f) { f.Field("type", &WeaponOption::type); }
};

}  // namespace Game::Levels
