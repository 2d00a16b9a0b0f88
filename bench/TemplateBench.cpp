// Parsing and placing a level template of 500 objects with 1,500 components, beside
// nlohmann-json's own parse of the same file: the difference is what the loader adds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

enum class Mood { Calm, Angry };

}  // namespace

SW_ENUM_NAMES(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry});

namespace {

class Mover : public Engine::Behaviour {
public:
    float m_speed = 1.0f;
    glm::vec3 m_direction{0, 0, 1};
    Mood m_mood = Mood::Calm;
    static void Describe(Engine::FieldList<Mover>& f) {
        f.Field("m_speed", &Mover::m_speed);
        f.Field("m_direction", &Mover::m_direction);
        f.Field("m_mood", &Mover::m_mood);
    }
};

class Health : public Engine::Behaviour {
public:
    int m_hitPoints = 1;
    std::vector<int> m_drops;
    static void Describe(Engine::FieldList<Health>& f) {
        f.Field("m_hitPoints", &Health::m_hitPoints);
        f.Field("m_drops", &Health::m_drops);
    }
};

class Link : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Transform> m_target;
    std::string m_label;
    static void Describe(Engine::FieldList<Link>& f) {
        f.Field("m_target", &Link::m_target);
        f.Field("m_label", &Link::m_label);
    }
};

// 100 groups of 5 objects (one group root and 4 children), 3 components each
std::string MakeLevel() {
    std::ostringstream out;
    out << R"({"kind": "template", "root": {"name": "BigLevel", "children": [)";
    int objects = 0;
    auto object = [&](const std::string& name, int i, const std::string& children) {
        ++objects;
        std::ostringstream o;
        o << R"({"name": ")" << name << R"(", "position": [)" << i << R"(, 0, )" << i * 2 << R"(], "rotation": [0, )"
          << i << R"(, 0], "components": [)"
          << R"({"type": "Mover", "fields": {"m_speed": )" << 1 + i % 5
          << R"(, "m_direction": [0, 0, 1], "m_mood": "Angry"}},)"
          << R"({"type": "Health", "fields": {"m_hitPoints": )" << i % 3 + 1 << R"(, "m_drops": [1, 2, 3]}},)"
          << R"({"type": "Link", "fields": {"m_target": "Group0", "m_label": "unit )" << i << R"("}}])" << children
          << "}";
        return o.str();
    };
    for (int g = 0; g < 100; ++g) {
        std::string children = R"(, "children": [)";
        for (int c = 0; c < 4; ++c) children += (c ? "," : "") + object("Unit" + std::to_string(c), g * 5 + c, "");
        children += "]";
        out << (g ? "," : "") << object("Group" + std::to_string(g), g, children);
    }
    out << "]}}";
    if (objects != 500) std::abort();
    return out.str();
}

struct Fixture {
    Fixture() {
        Engine::TypeRegistry::RegisterComponent<Mover>("Mover");
        Engine::TypeRegistry::RegisterComponent<Health>("Health");
        Engine::TypeRegistry::RegisterComponent<Link>("Link");
        folder = std::filesystem::temp_directory_path() / "slashway-template-bench";
        std::filesystem::create_directories(folder);
        text = MakeLevel();
        std::ofstream(folder / "BigLevel.json") << text;
        Engine::Assets::SetRoot(folder.string());
    }
    std::filesystem::path folder;
    std::string text;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The peer: reading and parsing the file, nothing else
void BM_NlohmannParseOnly(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        Engine::Json doc = Engine::Json::parse(ReadFile(f.folder / "BigLevel.json"));
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = double(f.text.size());
}
BENCHMARK(BM_NlohmannParseOnly)->Unit(benchmark::kMillisecond);

// From the file to a placed level: read, parse, check (a throw-away build), place a copy
void BM_LoadAndPlaceLevel(benchmark::State& state) {
    Shared();
    for (auto _ : state) {
        Engine::Assets::ClearCache();
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate("BigLevel", report, true);  // as a level load does
        if (!tpl) {
            state.SkipWithError(report.ToString().c_str());
            return;
        }
        Engine::GameObject* level = tpl->Instantiate();
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        Engine::World::Reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = 500;
    state.counters["components"] = 1500;
}
BENCHMARK(BM_LoadAndPlaceLevel)->Unit(benchmark::kMillisecond);

// Placing another copy of a template already loaded
void BM_PlaceLoadedLevel(benchmark::State& state) {
    Shared();
    Engine::DataReport report;
    auto tpl = Engine::Assets::LoadTemplate("BigLevel", report);
    for (auto _ : state) {
        Engine::GameObject* level = tpl->Instantiate();
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        Engine::World::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceLoadedLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
