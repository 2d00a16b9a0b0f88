/*
 * Finds mistakes that well-formed level data can still hold: an order with nothing to play or with
 * names that lead nowhere, and levels with unusable coordinates or paths. CheckLevelOrder follows
 * the game config to the order file and tests the names in it. CheckLevelGeometry loads the
 * templates under levels/ and walks their JSON from the root down, testing positions and spline
 * paths on the way. Findings go into the caller's report, while problems met on loading go into a
 * local one that is dropped, so they are not listed twice.
 */
#include "tools/assetcheck/LevelChecks.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/config/LevelsOrderConfig.h"
#include "engine/assets/Assets.h"
#include "engine/spline/BezierPath.h"
#include "engine/spline/SplineNode.h"
#include "flow/levels/LevelPrefabLoader.h"

namespace Tools {
namespace {

using Engine::Json;

// Why a coordinate read from data is no place to put anything, or empty
std::string CoordinateProblem(const Json& value) {
    // An empty answer means "nothing to report here", not "a good number": a text or a null passes
    // too, as its type is not this function's concern.
    if (!value.is_number()) return {};
    double v = value.get<double>();
    // Stored as floats: what overflows one is infinite in the game
    if (!std::isfinite(v) || !std::isfinite(float(v))) return "is not a finite number";
    // The limit itself passes: 1000000 is accepted, 1000001 is not. The finite test has to come
    // first, because a NaN compares false here and would slip through.
    if (std::fabs(v) > kFarthestCoordinate) return "lies more than 1e6 m from the origin";
    return {};
}

// Adds one issue per bad component, keyed by its index: a position of [0, 2000000, 0] gives a
// single issue at "position[1]".
void CheckCoordinates(const Json& vector, const std::string& file, const std::string& object, const std::string& key,
                      Engine::DataReport& report) {
    if (!vector.is_array()) return;  // the general check names the wrong type
    for (size_t i = 0; i < vector.size(); ++i)
        if (std::string problem = CoordinateProblem(vector[i]); !problem.empty())
            report.Add({file, object, key + "[" + std::to_string(i) + "]", "coordinate " + problem});
}

// Tests a Spline component's nodes in stages, from their count to their coordinates to the length
// of the curve. Each stage relies on the one before, so a failure ends the check early.
void CheckPath(const Json& fields, const std::string& file, const std::string& object, Engine::DataReport& report) {
    const Json* nodes = fields.is_object() && fields.contains("nodes") ? &fields["nodes"] : nullptr;
    if (!nodes || !nodes->is_array()) {
        report.Add({file, object + ":Spline", "nodes", "a path needs at least two nodes, and this one has none"});
        return;
    }
    if (nodes->size() < 2) {
        report.Add({file, object + ":Spline", "nodes",
                    std::string("a path needs at least two nodes, and this one has ") +
                        (nodes->empty() ? "none" : "one")});
        return;
    }
    bool placed = true;
    for (size_t i = 0; i < nodes->size(); ++i) {
        const Json& node = (*nodes)[i];
        // One malformed node ends the check of this path, since no curve can be judged without it.
        if (!node.is_object()) return;
        for (const char* key : {"position", "direction"}) {
            if (!node.contains(key)) continue;
            // CheckCoordinates returns nothing, so a grown issue count is how a bad coordinate is
            // noticed. All the nodes are still visited, so one run names each of their bad
            // coordinates.
            size_t before = report.Issues().size();
            CheckCoordinates(node[key], file, object + ":Spline", "nodes[" + std::to_string(i) + "]." + key, report);
            placed = placed && report.Issues().size() == before;
        }
    }
    // A length worked out from a bad coordinate would only add a second, misleading complaint
    // about the same mistake.
    if (!placed) return;
    // The curves themselves: nodes on top of each other leave nothing to run along
    std::vector<Engine::SplineNode> read;
    // Takes the reader's own complaints, which are dropped; when the nodes cannot be read, the
    // length is left untested.
    Engine::DataReport ignored;
    if (!Engine::ReadRecord(*nodes, read, ignored, file)) return;
    Engine::BezierPath path(read);
    // Both tests are needed: a NaN length is not <= 0, so the comparison alone would let it pass.
    if (!std::isfinite(path.Length()) || path.Length() <= 0.0f)
        report.Add({file, object + ":Spline", "nodes", "the path has no length: its nodes lie on top of each other"});
}

// Walks a level's objects: their positions, and the paths among their components
void CheckObjects(const Json& node, const std::string& file, const std::string& path, Engine::DataReport& report) {
    if (!node.is_object()) return;
    // The name shown in reports: the object's own, else the last part of its instance address
    // ("props/Crate" gives "Crate"; without a slash rfind gives npos, and npos + 1 is 0, so the
    // whole text stays), else "?".
    std::string name =
        node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
        : node.contains("instance") && node["instance"].is_string()
            ? node["instance"].get<std::string>().substr(node["instance"].get<std::string>().rfind('/') + 1)
            : "?";
    // Names are joined from the root down, as in "Level/Gate/Crate", so that a report points at
    // one place in the tree.
    std::string object = path.empty() ? name : path + "/" + name;
    if (node.contains("position")) CheckCoordinates(node["position"], file, object, "position", report);
    // A Spline without "fields" is handed over as an empty object, so CheckPath reports it as a
    // path with no nodes.
    if (node.contains("components") && node["components"].is_array())
        for (const Json& component : node["components"])
            if (component.is_object() && component.value("type", Json()) == "Spline")
                CheckPath(component.value("fields", Json::object()), file, object, report);
    if (node.contains("children") && node["children"].is_array())
        for (const Json& child : node["children"]) CheckObjects(child, file, object, report);
}

}  // namespace

void CheckLevelOrder(Engine::DataReport& report) {
    Engine::DataReport loading;
    auto config = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", loading);
    if (!config || !config->LevelsOrderConfig.IsSet()) return;  // the general check names why
    const std::string& address = config->LevelsOrderConfig.address;
    auto order = Engine::Assets::LoadConfig<Data::Configs::LevelsOrderConfig>(address, loading);
    if (!order) return;
    std::string file = Engine::Assets::PathOf(address);
    if (order->androidLevelFunnels.empty()) {
        report.Add({file, "", "androidLevelFunnels", "the level order has no funnel: the game has no level to play"});
        return;
    }
    // Only the first funnel must hold levels; a later one may be empty, but the names in it are
    // checked just the same.
    for (size_t f = 0; f < order->androidLevelFunnels.size(); ++f) {
        const auto& datas = order->androidLevelFunnels[f].datas;
        std::string key = "androidLevelFunnels[" + std::to_string(f) + "].datas";
        if (datas.empty() && f == 0)
            report.Add({file, "", key, "the level order is empty: the game has no level to play"});
        for (size_t i = 0; i < datas.size(); ++i) {
            const std::string& name = datas[i].Name;
            std::string where = key + "[" + std::to_string(i) + "].Name";
            // The form of the name is tested first, so an address is built and looked up only for
            // a well-formed name, and a bad name gets one issue, not two.
            if (!Game::Levels::LevelPrefabLoader::IsLevelName(name))
                report.Add({file, "", where, "\"" + name + "\" is not a level name (1 to 64 letters, digits and _)"});
            else if (!Engine::Assets::Exists(Game::Levels::LevelPrefabLoader::LevelAddress(name)))
                report.Add({file, "", where,
                            "no level \"" + name + "\": there is no " +
                                Game::Levels::LevelPrefabLoader::LevelAddress(name) + ".json"});
        }
    }
}

void CheckLevelGeometry(Engine::DataReport& report) {
    for (const std::string& address : Engine::Assets::Addresses()) {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (address.rfind("levels/", 0) != 0) continue;
        Engine::DataReport loading;
        auto level = Engine::Assets::LoadTemplate(address, loading);
        if (!level) continue;  // reported by the general check
        CheckObjects(level->Root(), level->File(), "", report);
    }
}

}  // namespace Tools
