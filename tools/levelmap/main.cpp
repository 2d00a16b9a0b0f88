// Draws a top view of a level for designers: the path with distance marks, enemies by kind,
// pickups, props, trigger volumes and zones, camera targets, with a legend.
//
//     levelmap Level3_Bonus --out level3.png [--width 720]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/spline/Spline.h"
#include "flow/levels/ILevelActors.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "tools/levelmap/Canvas.h"

namespace {

using Engine::Color32;

struct Style {
    const char* label;
    Color32 color;
};

// What a placed object is, by the components it carries
enum class Kind {
    Walker,
    SwordFighter,
    Shooter,
    Shielded,
    Tough,
    Boss,
    Enemy,
    Coin,
    Key,
    Container,
    Prop,
    SpeedTrigger,
    NoSlowMotion,
    Switch,
    TrySkin,
    CameraTarget,
    Count
};

const Style kStyles[int(Kind::Count)] = {
    {"walker", {214, 60, 50, 255}},
    {"sword fighter", {140, 20, 30, 255}},
    {"shooter", {40, 90, 200, 255}},
    {"shielded", {110, 110, 120, 255}},
    {"enemy with hit points", {230, 120, 30, 255}},
    {"boss", {120, 40, 160, 255}},
    {"enemy", {200, 80, 80, 255}},
    {"coin", {245, 200, 30, 255}},
    {"key", {255, 240, 120, 255}},
    {"container", {150, 100, 50, 255}},
    {"sliceable prop", {205, 170, 120, 255}},
    {"speed trigger", {40, 200, 220, 110}},
    {"no slow motion zone", {250, 140, 40, 90}},
    {"switch trigger", {240, 230, 60, 110}},
    {"try-skin trigger", {230, 60, 200, 120}},
    {"camera target", {255, 255, 255, 255}},
};

struct Placed {
    Kind kind;
    glm::vec3 position;
    std::vector<glm::vec3> footprint;  // trigger volumes: the box's corners at its height
    std::string note;                  // speed, hit points
};

std::string TypeName(const Engine::Component& component) {
    return std::string(Engine::TypeRegistry::NameOf(std::type_index(typeid(component))));
}

bool Has(const Engine::GameObject& object, std::string_view type) {
    for (const auto& c : object.Components())
        if (TypeName(*c) == type) return true;
    return false;
}

bool HasBelow(const Engine::GameObject& object, std::string_view type) {
    if (Has(object, type)) return true;
    for (Engine::Transform* child : object.GetTransform()->Children())
        if (HasBelow(*child->GetGameObject(), type)) return true;
    return false;
}

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<glm::vec3> BoxFootprint(const Engine::BoxCollider& box) {
    const Engine::Transform* t = box.GetTransform();
    glm::vec3 h = box.Size() * 0.5f, c = box.Center();
    return {t->TransformPoint(c + glm::vec3(-h.x, 0, -h.z)), t->TransformPoint(c + glm::vec3(h.x, 0, -h.z)),
            t->TransformPoint(c + glm::vec3(h.x, 0, h.z)), t->TransformPoint(c + glm::vec3(-h.x, 0, h.z))};
}

void Collect(const Engine::GameObject& object, std::vector<Placed>& out, std::vector<const Engine::Spline*>& paths) {
    glm::vec3 at = object.GetTransform()->Position();
    if (const auto* spline = object.GetComponent<Engine::Spline>()) paths.push_back(spline);

    if (Has(object, "Enemy")) {
        Kind kind = Kind::Enemy;
        const auto* enemy = object.GetComponent<Game::Levels::ILevelEnemy>();
        if (enemy && enemy->IsBoss()) kind = Kind::Boss;
        else if (HasBelow(object, "Protector")) kind = Kind::Shielded;
        else if (Has(object, "HealthComponent")) kind = Kind::Tough;
        else if (Has(object, "EnemyShoot")) kind = Kind::Shooter;
        else if (Has(object, "EnemySwordAttack")) kind = Kind::SwordFighter;
        else if (Has(object, "EnemyMovement")) kind = Kind::Walker;
        out.push_back({kind, at, {}, {}});
        return;  // its parts are not placed objects of their own
    }
    if (Has(object, "Collectable")) {
        std::string name = Lower(object.Name());
        Kind kind = name.find("key") != std::string::npos    ? Kind::Key
                    : name.find("coin") != std::string::npos ? Kind::Coin
                                                             : Kind::Container;
        out.push_back({kind, at, {}, {}});
        return;
    }
    const Engine::BoxCollider* box = object.GetComponent<Engine::BoxCollider>();
    struct Trigger {
        const char* type;
        Kind kind;
    };
    for (Trigger trigger :
         {Trigger{"PlayerSpeedTrigger", Kind::SpeedTrigger}, Trigger{"NoSlowMotionZone", Kind::NoSlowMotion},
          Trigger{"ActivateObjectTrigger", Kind::Switch}, Trigger{"EquipSkinTrigger", Kind::TrySkin}})
        if (Has(object, trigger.type))
            out.push_back({trigger.kind, at, box ? BoxFootprint(*box) : std::vector<glm::vec3>{}, {}});
    if (Has(object, "CameraTarget")) out.push_back({Kind::CameraTarget, at, {}, {}});
    if (Has(object, "Slicable") && !Has(object, "Projectile")) {
        out.push_back({Kind::Prop, at, {}, {}});
        return;
    }
    for (Engine::Transform* child : object.GetTransform()->Children()) Collect(*child->GetGameObject(), out, paths);
}

int Usage() {
    std::fprintf(stderr,
                 "Usage: levelmap LEVEL --out FILE.png [--width PIXELS]\n"
                 "  LEVEL is a level template name under levels/, such as Level1\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string level, out;
    int width = 720;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage();
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--width" && i + 1 < argc) width = std::atoi(argv[++i]);
        else if (level.empty() && arg[0] != '-') level = arg;
        else return Usage();
    }
    if (level.empty() || out.empty()) return Usage();
    if (!Game::Levels::LevelPrefabLoader::IsLevelName(level)) {
        std::fprintf(stderr, "levelmap: \"%s\" is not a level name (letters, digits and _)\n", level.c_str());
        return 2;
    }
    if (width < 200 || width > 4096) {
        std::fprintf(stderr, "levelmap: --width takes 200 to 4096 pixels\n");
        return 2;
    }

    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    Slashway::RegisterGameTypes();
    Engine::DataReport report;
    auto tpl = Engine::Assets::LoadTemplate("levels/" + level, report);
    if (!tpl) {
        std::fprintf(stderr, "levelmap: cannot load level \"%s\"\n%s", level.c_str(), report.ToString().c_str());
        return 1;
    }

    // Placed as the game places it, so whatever finds its place when it wakes (props anchored
    // along the path) stands where the player meets it; no frame runs
    Engine::GameObject* root = tpl->Instantiate(nullptr, &report);
    if (!root) {
        std::fprintf(stderr, "levelmap: cannot place level \"%s\"\n%s", level.c_str(), report.ToString().c_str());
        return 1;
    }
    std::vector<Placed> placed;
    std::vector<const Engine::Spline*> paths;
    Collect(*root, placed, paths);

    // Sampled paths, every half metre
    std::vector<std::vector<glm::vec3>> lines;
    float pathLength = 0.0f;
    for (const Engine::Spline* path : paths) {
        std::vector<glm::vec3> line;
        float length = path->Length();
        pathLength = std::max(pathLength, length);
        for (float d = 0.0f; d < length; d += 0.5f) line.push_back(path->GetSampleAtDistance(d).location);
        line.push_back(path->GetSampleAtDistance(length).location);
        lines.push_back(std::move(line));
    }

    glm::vec2 lo(1e9f), hi(-1e9f);
    auto grow = [&](const glm::vec3& p) {
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    };
    for (const auto& line : lines)
        for (const glm::vec3& p : line) grow(p);
    for (const Placed& p : placed) {
        grow(p.position);
        for (const glm::vec3& c : p.footprint) grow(c);
    }
    if (lo.x > hi.x) lo = hi = glm::vec2(0.0f);
    lo -= glm::vec2(8.0f);
    hi += glm::vec2(8.0f);

    const float legendHeight = 40.0f + 26.0f * float((int(Kind::Count) + 1) / 2);
    float scale = float(width) / (hi.x - lo.x);
    scale = std::min(scale, 2400.0f / (hi.y - lo.y));  // very long levels get narrower
    int mapHeight = int(std::ceil((hi.y - lo.y) * scale));
    int height = mapHeight + int(legendHeight);
    // The run goes up the picture: the start at the bottom, +x to the right
    auto toPixel = [&](const glm::vec3& p) {
        return glm::vec2((p.x - lo.x) * scale + (float(width) - (hi.x - lo.x) * scale) * 0.5f,
                         float(mapHeight) - (p.z - lo.y) * scale);
    };

    LevelMap::Canvas canvas(width, height, Color32(96, 150, 86, 255));
    // A metre grid, every 10 m
    for (float x = std::ceil(lo.x / 10.0f) * 10.0f; x <= hi.x; x += 10.0f)
        canvas.Line(toPixel({x, 0, lo.y}), toPixel({x, 0, hi.y}), 1.0f, Color32(255, 255, 255, 28));
    for (float z = std::ceil(lo.y / 10.0f) * 10.0f; z <= hi.y; z += 10.0f)
        canvas.Line(toPixel({lo.x, 0, z}), toPixel({hi.x, 0, z}), 1.0f, Color32(255, 255, 255, 28));

    for (const Placed& p : placed)
        if (p.footprint.size() == 4) {
            glm::vec2 quad[4];
            for (int i = 0; i < 4; ++i) quad[i] = toPixel(p.footprint[size_t(i)]);
            canvas.FillConvex(quad, 4, kStyles[int(p.kind)].color);
        }
    const float roadWidth = std::max(3.0f * scale, 3.0f);
    for (const auto& line : lines) {
        for (size_t i = 1; i < line.size(); ++i)
            canvas.Line(toPixel(line[i - 1]), toPixel(line[i]), roadWidth, Color32(222, 205, 160, 255));
        for (size_t i = 1; i < line.size(); ++i)
            if ((i / 4) % 2 == 0) canvas.Line(toPixel(line[i - 1]), toPixel(line[i]), 1.5f, Color32(120, 100, 70, 255));
    }
    // Distance marks every 25 m, and the two ends
    for (const Engine::Spline* path : paths) {
        for (float d = 25.0f; d < path->Length(); d += 25.0f) {
            glm::vec2 at = toPixel(path->GetSampleAtDistance(d).location);
            canvas.FillCircle(at, 3.0f, Color32(60, 50, 40, 255));
            canvas.Text(at + glm::vec2(6.0f, -6.0f), std::to_string(int(d)) + " m", Color32(20, 30, 20, 255), 1.5f);
        }
        glm::vec2 start = toPixel(path->GetSampleAtDistance(0.0f).location);
        glm::vec2 end = toPixel(path->GetSampleAtDistance(path->Length()).location);
        canvas.FillCircle(start, 7.0f, Color32(40, 200, 80, 255));
        canvas.Text(start + glm::vec2(10.0f, -6.0f), "START", Color32(10, 60, 20, 255), 2.0f);
        canvas.FillRect(end - glm::vec2(7.0f), end + glm::vec2(7.0f), Color32(20, 20, 20, 255));
        canvas.Text(end + glm::vec2(10.0f, -6.0f), "FINISH", Color32(10, 20, 10, 255), 2.0f);
    }

    int counts[int(Kind::Count)] = {};
    for (const Placed& p : placed) {
        ++counts[int(p.kind)];
        if (!p.footprint.empty()) continue;
        glm::vec2 at = toPixel(p.position);
        Color32 color = kStyles[int(p.kind)].color;
        switch (p.kind) {
            case Kind::Boss:
                canvas.FillCircle(at, 10.0f, color);
                canvas.Ring(at, 12.0f, 2.0f, Color32(255, 255, 255, 255));
                break;
            case Kind::Coin: canvas.FillCircle(at, 3.0f, color); break;
            case Kind::Key: {
                const glm::vec2 diamond[4] = {at + glm::vec2(0, -6), at + glm::vec2(5, 0), at + glm::vec2(0, 6),
                                              at + glm::vec2(-5, 0)};
                canvas.FillConvex(diamond, 4, color);
                break;
            }
            case Kind::Container: canvas.FillRect(at - glm::vec2(4.0f), at + glm::vec2(4.0f), color); break;
            case Kind::Prop: canvas.FillRect(at - glm::vec2(3.0f), at + glm::vec2(3.0f), color); break;
            case Kind::CameraTarget:
                canvas.Line(at - glm::vec2(5, 5), at + glm::vec2(5, 5), 1.5f, color);
                canvas.Line(at - glm::vec2(5, -5), at + glm::vec2(5, -5), 1.5f, color);
                break;
            case Kind::Shielded:
                canvas.FillCircle(at, 6.0f, color);
                canvas.Ring(at, 8.0f, 2.5f, Color32(200, 200, 210, 255));
                break;
            default:
                canvas.FillCircle(at, 6.0f, color);
                canvas.Ring(at, 6.0f, 1.0f, Color32(30, 20, 20, 255));
                break;
        }
    }

    // Title and legend under the map
    float y = float(mapHeight) + 8.0f;
    canvas.FillRect({0.0f, float(mapHeight)}, {float(width), float(height)}, Color32(245, 242, 232, 255));
    char title[160];
    std::snprintf(title, sizeof title, "%s   path %.0f m", level.c_str(), double(pathLength));
    canvas.Text({10.0f, y}, title, Color32(20, 20, 20, 255), 2.0f);
    y += 28.0f;
    for (int k = 0; k < int(Kind::Count); ++k) {
        float x = k % 2 == 0 ? 12.0f : float(width) * 0.5f + 12.0f;
        float row = y + 26.0f * float(k / 2);
        Color32 swatch = kStyles[k].color;
        swatch.a = 255;
        canvas.FillCircle({x + 6.0f, row + 6.0f}, 6.0f, swatch);
        canvas.Ring({x + 6.0f, row + 6.0f}, 6.0f, 1.0f, Color32(60, 60, 60, 255));
        canvas.Text({x + 18.0f, row}, std::string(kStyles[k].label) + "  " + std::to_string(counts[k]),
                    Color32(30, 30, 30, 255), 1.6f);
    }

    Engine::World::Reset();
    if (!canvas.Picture().SavePng(out)) {
        std::fprintf(stderr, "levelmap: cannot write \"%s\"\n", out.c_str());
        return 1;
    }
    int enemies = 0, pickups = 0, triggers = 0;
    for (const Placed& p : placed) {
        enemies += p.kind <= Kind::Enemy;
        pickups += p.kind == Kind::Coin || p.kind == Kind::Key || p.kind == Kind::Container;
        triggers += !p.footprint.empty();
    }
    std::printf("levelmap: %s: path %.0f m, %d enemies, %d pickups, %d trigger volumes -> %s\n", level.c_str(),
                double(pathLength), enemies, pickups, triggers, out.c_str());
    return 0;
}
