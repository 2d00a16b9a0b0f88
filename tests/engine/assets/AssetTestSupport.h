#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/ScratchFolder.h"

namespace AssetTest {

enum class Kind { Walker, Archer, Boss };

}  // namespace AssetTest

SW_ENUM_NAMES(AssetTest::Kind, {"Walker", AssetTest::Kind::Walker}, {"Archer", AssetTest::Kind::Archer},
              {"Boss", AssetTest::Kind::Boss});

namespace AssetTest {

struct Drop {
    std::string what;
    int count = 1;
    static void Describe(Engine::FieldList<Drop>& f) {
        f.Field("what", &Drop::what).Required();
        f.Field("count", &Drop::count);
    }
};

struct Settings {
    int lives = 3;
    float speed = 1.5f;
    bool hard = false;
    std::string title = "none";
    Kind kind = Kind::Walker;
    glm::vec3 offset{0.0f};
    glm::quat turn{1, 0, 0, 0};
    Engine::Color tint = Engine::Color(1, 1, 1, 1);
    Engine::AnimationCurve curve;
    Engine::LayerMask mask;
    std::vector<int> steps;
    std::vector<Drop> drops;
    Engine::AssetRef<Engine::Template> spawn;
    static void Describe(Engine::FieldList<Settings>& f) {
        f.Field("lives", &Settings::lives).Required();
        f.Field("speed", &Settings::speed);
        f.Field("hard", &Settings::hard);
        f.Field("title", &Settings::title);
        f.Field("kind", &Settings::kind);
        f.Field("offset", &Settings::offset);
        f.Field("turn", &Settings::turn);
        f.Field("tint", &Settings::tint);
        f.Field("curve", &Settings::curve);
        f.Field("mask", &Settings::mask);
        f.Field("steps", &Settings::steps);
        f.Field("drops", &Settings::drops);
        f.Field("spawn", &Settings::spawn);
    }
};

// Records what it saw in its creation step, to show fields and references came first
class Unit : public Engine::Behaviour {
public:
    int m_health = 1;
    Kind m_kind = Kind::Walker;
    Engine::Handle<Engine::Transform> m_target;
    Engine::Handle<Unit> m_buddy;
    std::vector<Engine::Handle<Engine::GameObject>> m_parts;
    int healthSeenInAwake = -1;
    bool targetSeenInAwake = false;
    static inline std::vector<std::string>* awakened = nullptr;

    static void Describe(Engine::FieldList<Unit>& f) {
        f.Field("m_health", &Unit::m_health);
        f.Field("m_kind", &Unit::m_kind);
        f.Field("m_target", &Unit::m_target);
        f.Field("m_buddy", &Unit::m_buddy);
        f.Field("m_parts", &Unit::m_parts);
    }

protected:
    void Awake() override {
        healthSeenInAwake = m_health;
        targetSeenInAwake = bool(m_target);
        if (awakened) awakened->push_back(Name());
    }
};

class Marker : public Engine::Behaviour {};

// A scratch asset folder; files are written per test
class AssetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Routines::Reset();
        Engine::MainThread::Reset();
        Engine::World::Reset();
        Engine::Time::Reset();
        Engine::TypeRegistry::Reset();
        Engine::TypeRegistry::RegisterComponent<Unit>("Unit");
        Engine::TypeRegistry::RegisterComponent<Marker>("Marker");
        Engine::TypeRegistry::RegisterRecord<Settings>("Settings");
        Engine::Layers::Reset();
        Engine::Layers::SetName(9, "Enemy");
        root = TestSupport::FreshScratchFolder("slashway-assets-");
        Unit::awakened = &awakened;
    }
    void TearDown() override {
        Unit::awakened = nullptr;
        Engine::Routines::Reset();
        Engine::World::Reset();
        Engine::MainThread::Reset();
        Engine::Assets::ResetForTests();
        Engine::TypeRegistry::Reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Call after writing the files: the catalogue is scanned once
    void Mount() { Engine::Assets::SetRoot(root.string()); }

    std::filesystem::path root;
    std::vector<std::string> awakened;
};

}  // namespace AssetTest
