#pragma once

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"

namespace Data::Configs {

struct PlayerFactoryConfig {
    Engine::AssetRef<Engine::Template> prefab;  // the player object

    static void Describe(Engine::FieldList<PlayerFactoryConfig>& f) {
        f.Field("prefab", &PlayerFactoryConfig::prefab).Required();
    }
};

}  // namespace Data::Configs
