#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/DataReport.h"
#include "engine/assets/Fields.h"

namespace Engine {

// A layer given a name: {"index": 8, "name": "Player"}
struct LayerName {
    int index = -1;
    std::string name;

    static void Describe(FieldList<LayerName>& f);
};

// Two layers by name, ["Player", "Sword"]
struct LayerPair {
    std::string first;
    std::string second;
};

template <>
struct FieldCodec<LayerPair> {
    static bool Read(const Json& j, LayerPair& out, ReadContext& ctx);
};

// The project's physics configuration: the layers the game names, which of them do not
// collide (every other pair does), gravity and the trigger policy of ray casts
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::vector<LayerName> layers;
    std::vector<LayerPair> ignoredCollisions;

    static void Describe(FieldList<PhysicsSettings>& f);
};

// Names the layers (the built-in names stay unless renamed), then sets the collision matrix,
// gravity and the trigger policy. A bad entry is reported under `file` and left out; the rest
// applies. False when anything was reported
bool ApplyPhysicsSettings(const PhysicsSettings& settings, DataReport& report, const std::string& file = {});

// Reads the record at `address` and applies it, before anything reads layer names (object
// templates do). Problems are logged with the tag "PHYSICS"; false when there were any
bool LoadPhysicsSettings(const std::string& address = "config/physics");

}  // namespace Engine
