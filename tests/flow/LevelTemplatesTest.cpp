#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/config/ConfigTypes.h"
#include "core/config/LevelsOrderConfig.h"
#include "core/config/SplineMovementConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataReport.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/spline/Spline.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/levels/LevelPrefabNameBuilder.h"
#include "flow/scenery/PathRoad.h"
#include "flow/scenery/PathTerrain.h"
#include "flow/scenery/SceneryComponents.h"
#include "tests/flow/LevelFixture.h"

namespace FlowTests {
namespace {

using Game::Levels::LevelPrefabLoader;
using Game::Levels::LevelPrefabNameBuilder;

// The project's own asset folder (the catalogue's default once the fixture has reset it),
// read with every type the game knows, as the game itself reads it
class ShippedLevelsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Slashway::RegisterGameTypes();
        Game::Scenery::RegisterSceneryTypes();
    }
    void TearDown() override {
        Game::Levels::LevelManager::ResetForTests();
        LevelTest::TearDown();
        Engine::Meshes::ResetRegistry();
    }

    // The level templates of the catalogue: every "levels/Level..." address
    static std::vector<std::string> LevelNames() {
        std::vector<std::string> names;
        for (const std::string& address : Engine::Assets::Addresses())
            if (address.rfind("levels/Level", 0) == 0) names.push_back(address.substr(std::string("levels/").size()));
        return names;
    }

    static std::vector<Game::Levels::LevelData> LevelOrder() {
        Engine::DataReport report;
        auto order = Engine::Assets::LoadConfig<Data::Configs::LevelsOrderConfig>("config/LevelsOrderConfig", report);
        EXPECT_TRUE(order) << report.ToString();
        if (!order) return {};
        Data::Configs::LevelsOrderConfig levels = *order;
        levels.Init();
        EXPECT_FALSE(levels.LevelFunnels().empty());
        return levels.LevelFunnels().empty() ? std::vector<Game::Levels::LevelData>{} : levels.LevelFunnels().front().datas;
    }

    static int CountObjects(const Engine::Transform& root) {
        int count = 1;
        for (const Engine::Transform* child : root.Children()) count += CountObjects(*child);
        return count;
    }

    static float DefaultSpeed(const char* address) {
        Engine::DataReport report;
        auto config = Engine::Assets::LoadConfig<Data::Configs::SplineMovementConfig>(address, report);
        EXPECT_TRUE(config) << report.ToString();
        return config ? config->defaultSpeed : 0.0f;
    }
};

// The authoring tool's rule: "Level" and the level's number, then a suffix for each feature
// the template holds, so what a name announces is what the level contains
TEST_F(ShippedLevelsTest, EveryLevelIsNamedByItsNumberAndItsFeatures) {
    std::vector<std::string> names = LevelNames();
    ASSERT_GE(names.size(), 5u);
    const std::regex pattern("Level([0-9]+)(_[A-Za-z]+)*");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(name, match, pattern));
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate(LevelPrefabLoader::LevelAddress(name), report);
        ASSERT_TRUE(tpl) << report.ToString();
        EXPECT_EQ(tpl->Name(), name);
        EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(std::stoi(match[1].str()), *tpl), name);
    }
}

// The order plays every level once, by its number, with the icon its name announces
TEST_F(ShippedLevelsTest, LevelOrderPlaysEveryLevelOnceInNumberOrder) {
    std::vector<Game::Levels::LevelData> order = LevelOrder();
    std::vector<std::string> names = LevelNames();
    ASSERT_EQ(order.size(), names.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string& name = order[i].Name;
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        EXPECT_EQ(name.rfind("Level" + std::to_string(i + 1), 0), 0u);
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(name[std::string("Level" + std::to_string(i + 1)).size()])));
        bool bonus = name.find("Bonus") != std::string::npos;
        EXPECT_EQ(order[i].Icon == Data::Enums::LevelIcon::Bonus, bonus);
        Engine::DataReport report;
        EXPECT_TRUE(Engine::Assets::LoadTemplate(LevelPrefabLoader::LevelAddress(name), report)) << report.ToString();
    }
}

// Each level placed by the loader becomes the current level manager with its path, builds
// its scenery without a problem and lasts a short run at the player's speed
TEST_F(ShippedLevelsTest, PlacedLevelsBuildTheirSceneryAndLastAShortRun) {
    std::vector<Game::Levels::LevelData> order = LevelOrder();
    ASSERT_FALSE(order.empty());
    // The first level runs at the first-level speed, every later one at the default speed
    float firstSpeed = DefaultSpeed("config/SplineMovementConfigFirstLevel");
    float speed = DefaultSpeed("config/SplineMovementConfig");
    ASSERT_GT(firstSpeed, 0.0f);
    ASSERT_GT(speed, 0.0f);
    LevelPrefabLoader* loader = Engine::GameObject::Create("GameManager")->AddComponent<LevelPrefabLoader>();
    loader->Init(order);
    for (int i = 0; i < int(order.size()); ++i) {
        const std::string& name = order[size_t(i)].Name;
        SCOPED_TRACE(name);
        RunUntilDone(loader->Load(i));
        auto* level = Game::Levels::LevelManager::Instance();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetGameObject(), loader->CurrentLevel());
        EXPECT_EQ(level->IsBonusLevel(), name.find("Bonus") != std::string::npos);
        ASSERT_NE(level->Spline(), nullptr);
        EXPECT_GE(level->Spline()->NodeCount(), 2);
        float seconds = level->Spline()->Length() / (i == 0 ? firstSpeed : speed);
        EXPECT_GE(seconds, 25.0f);
        EXPECT_LE(seconds, 45.0f);
        // Scenery is laid when the level is created; the renderer draws alike props together,
        // but a level keeps its object count moderate
        EXPECT_LE(CountObjects(*level->GetTransform()), 500);
        // The ground and the road are laid along the path, with something to draw
        auto roads = level->GetGameObject()->GetComponentsInChildren<Game::Scenery::PathRoad>();
        auto terrains = level->GetGameObject()->GetComponentsInChildren<Game::Scenery::PathTerrain>();
        ASSERT_FALSE(roads.empty());
        ASSERT_EQ(terrains.size(), 1u);
        for (const Engine::Behaviour* strip : {static_cast<const Engine::Behaviour*>(roads.front()),
                                               static_cast<const Engine::Behaviour*>(terrains.front())}) {
            const auto* filter = strip->GetComponent<Engine::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            EXPECT_GT(filter->GetMesh()->TriangleCount(), 100);
        }
    }
}

// Instantiated on its own with a report, no level names a missing type, field or object
TEST_F(ShippedLevelsTest, LevelTemplatesReadWithoutProblems) {
    for (const std::string& name : LevelNames()) {
        SCOPED_TRACE(name);
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate(LevelPrefabLoader::LevelAddress(name), report);
        ASSERT_TRUE(tpl) << report.ToString();
        Engine::World::ConstructionScope scope;
        tpl->Instantiate(nullptr, &report);
        EXPECT_TRUE(report.Ok()) << report.ToString();
        scope.Cancel();
    }
}

}  // namespace
}  // namespace FlowTests
