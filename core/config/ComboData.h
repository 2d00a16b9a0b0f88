#pragma once

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"

namespace Data::Serializables {

// A kill combo: killCount enemies dead within maxTime seconds of real time
struct ComboData {
    int killCount = 0;
    float maxTime = 0.0f;
    float slowMotionDuration = 0.0f;                   // seconds of real time
    Engine::AssetRef<Engine::Template> prefabToSpawn;  // on-screen feedback, none for no feedback

    static void Describe(Engine::FieldList<ComboData>& f) {
        f.Field("killCount", &ComboData::killCount).Required();
        f.Field("maxTime", &ComboData::maxTime).Required();
        f.Field("slowMotionDuration", &ComboData::slowMotionDuration).Required();
        f.Field("prefabToSpawn", &ComboData::prefabToSpawn);
    }
};

}  // namespace Data::Serializables
