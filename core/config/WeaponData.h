#pragma once

#include <string>

#include "core/config/AssetKinds.h"
#include "engine/assets/Fields.h"

namespace Data::Serializables {

// One weapon; GameConfig keeps one per WeaponType, at the type's value
struct WeaponData {
    std::string name;
    bool swordEnabled = false;   // the sword object stays active with this weapon
    int swordSkinIndex = 0;      // above 0: this skin replaces the equipped sword skin
    float colliderScale = 0.0f;  // above 0: stretches the blade's collision shapes along z
    bool killInstant = false;
    Engine::AssetRef<Configs::SpriteAsset> icon;

    static void Describe(Engine::FieldList<WeaponData>& f) {
        f.Field("name", &WeaponData::name).Required();
        f.Field("swordEnabled", &WeaponData::swordEnabled);
        f.Field("swordSkinIndex", &WeaponData::swordSkinIndex);
        f.Field("colliderScale", &WeaponData::colliderScale);
        f.Field("killInstant", &WeaponData::killInstant);
        f.Field("icon", &WeaponData::icon);
    }
};

}  // namespace Data::Serializables
