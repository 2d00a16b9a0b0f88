#include "engine/physics/PhysicsSettings.h"

#include <array>

#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void LayerName::Describe(FieldList<LayerName>& f) {
    f.Field("index", &LayerName::index).Required();
    f.Field("name", &LayerName::name).Required();
}

bool FieldCodec<LayerPair>::Read(const Json& j, LayerPair& out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_string() || !j[1].is_string()) {
        ctx.Error("expected two layer names [\"A\", \"B\"], found " + Detail::JsonTypeName(j));
        return false;
    }
    out.first = j[0].get<std::string>();
    out.second = j[1].get<std::string>();
    return true;
}

void PhysicsSettings::Describe(FieldList<PhysicsSettings>& f) {
    f.Field("gravity", &PhysicsSettings::gravity);
    f.Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers);
    f.Field("layers", &PhysicsSettings::layers);
    f.Field("ignoredCollisions", &PhysicsSettings::ignoredCollisions);
}

namespace {

std::string Indexed(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

void NameLayers(const std::vector<LayerName>& layers, DataReport& report, const std::string& file) {
    std::vector<bool> named(Layers::Count, false);
    for (size_t i = 0; i < layers.size(); ++i) {
        const LayerName& layer = layers[i];
        std::string key = Indexed("layers", i);
        if (layer.index < 0 || layer.index >= Layers::Count) {
            report.Add({file, "", key + ".index", "layer index out of range (0 to 31)"});
        } else if (named[size_t(layer.index)]) {
            report.Add({file, "", key + ".index", "layer " + std::to_string(layer.index) + " is named twice"});
        } else if (layer.name.empty()) {
            report.Add({file, "", key + ".name", "empty layer name"});
        } else if (int other = Layers::NameToLayer(layer.name); other >= 0 && other != layer.index) {
            report.Add({file, "", key + ".name",
                        "\"" + layer.name + "\" already names layer " + std::to_string(other)});
        } else {
            named[size_t(layer.index)] = true;
            Layers::SetName(layer.index, layer.name);
        }
    }
}

void SetMatrix(const std::vector<LayerPair>& ignored, DataReport& report, const std::string& file) {
    std::array<uint32_t, 32> rows;
    rows.fill(0xFFFFFFFFu);
    for (size_t i = 0; i < ignored.size(); ++i) {
        int a = Layers::NameToLayer(ignored[i].first);
        int b = Layers::NameToLayer(ignored[i].second);
        for (const std::string* name : {&ignored[i].first, &ignored[i].second})
            if (Layers::NameToLayer(*name) < 0)
                report.Add({file, "", Indexed("ignoredCollisions", i), "unknown layer \"" + *name + "\""});
        if (a < 0 || b < 0) continue;
        rows[size_t(a)] &= ~(1u << b);
        rows[size_t(b)] &= ~(1u << a);
    }
    Detail::PhysicsWorld::Get().SetCollisionRows(rows);
}

}  // namespace

bool ApplyPhysicsSettings(const PhysicsSettings& settings, DataReport& report, const std::string& file) {
    size_t before = report.Issues().size();
    NameLayers(settings.layers, report, file);
    SetMatrix(settings.ignoredCollisions, report, file);
    Physics::SetGravity(settings.gravity);
    Physics::SetQueriesHitTriggers(settings.queriesHitTriggers);
    return report.Issues().size() == before;
}

bool LoadPhysicsSettings(const std::string& address) {
    DataReport report;
    auto settings = Assets::LoadConfig<PhysicsSettings>(address, report);
    bool ok = settings && ApplyPhysicsSettings(*settings, report, Assets::PathOf(address));
    report.Log("PHYSICS");
    return ok;
}

}  // namespace Engine
