#include <algorithm>
#include <cctype>
#include <map>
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
#include "engine/physics/Physics.h"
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
#include "gameplay/enemies/Enemy.h"
#include "gameplay/enemies/EnemyMovement.h"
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
        return levels.LevelFunnels().empty() ? std::vector<Game::Levels::LevelData>{}
                                             : levels.LevelFunnels().front().datas;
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
        EXPECT_FALSE(
            std::isdigit(static_cast<unsigned char>(name[std::string("Level" + std::to_string(i + 1)).size()])));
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

// The level bar and the analytics show what the order says of a level: its icon is the one
// its name announces, the opening levels are easy and, bonus levels aside, no level is
// easier than one before it
TEST_F(ShippedLevelsTest, OrderIconsAndDifficultiesFitTheLevels) {
    using Data::Enums::LevelDifficulty;
    using Data::Enums::LevelIcon;
    std::vector<Game::Levels::LevelData> order = LevelOrder();
    ASSERT_GE(order.size(), 3u);
    LevelDifficulty hardest = LevelDifficulty::Easy;
    for (size_t i = 0; i < order.size(); ++i) {
        const Game::Levels::LevelData& level = order[i];
        SCOPED_TRACE(level.Name);
        auto has = [&](const char* suffix) { return level.Name.find(suffix) != std::string::npos; };
        LevelIcon icon = has("_Bonus")     ? LevelIcon::Bonus
                         : has("_Boss")    ? LevelIcon::Boss
                         : has("_Ability") ? LevelIcon::WeaponAbility
                                           : LevelIcon::Normal;
        EXPECT_EQ(level.Icon, icon);
        if (i < 2) {
            EXPECT_EQ(level.Difficulty, LevelDifficulty::Easy);
        }
        if (has("_Bonus")) continue;
        EXPECT_GE(int(level.Difficulty), int(hardest)) << "easier than a level before it";
        hardest = std::max(hardest, level.Difficulty);
    }
}

// Every kind of level the game knows is played somewhere in the order
TEST_F(ShippedLevelsTest, OrderHoldsEveryKindOfLevel) {
    std::vector<Game::Levels::LevelData> order = LevelOrder();
    std::map<std::string, int> kinds;
    for (const auto& level : order)
        for (const char* suffix : {"_Key", "_TrySkin", "_Ability", "_Boss", "_Bonus"})
            if (level.Name.find(suffix) != std::string::npos) ++kinds[suffix];
    EXPECT_GE(kinds["_Boss"], 3);
    EXPECT_GE(kinds["_TrySkin"], 3);
    EXPECT_GE(kinds["_Bonus"], 3);
    EXPECT_GE(kinds["_Key"], 1);
    EXPECT_GE(kinds["_Ability"], 1);
}

// Walking enemies press themselves to the ground: each one stands where the level puts it,
// neither falling through the road nor gliding down a slope before the run begins
TEST_F(ShippedLevelsTest, WalkingEnemiesStandStillOnTheGround) {
    std::vector<Game::Levels::LevelData> order = LevelOrder();
    ASSERT_FALSE(order.empty());
    Engine::Physics::AttachToFrameLoop(*loop);
    LevelPrefabLoader* loader = Engine::GameObject::Create("GameManager")->AddComponent<LevelPrefabLoader>();
    loader->Init(order);
    for (int i = 0; i < int(order.size()); ++i) {
        SCOPED_TRACE(order[size_t(i)].Name);
        RunUntilDone(loader->Load(i));
        Engine::GameObject* level = loader->CurrentLevel();
        ASSERT_NE(level, nullptr);
        std::vector<std::pair<Engine::Transform*, glm::vec3>> walkers;
        for (auto* walker : level->GetComponentsInChildren<Game::Enemies::EnemyMovement>())
            walkers.emplace_back(walker->GetTransform(), walker->GetTransform()->Position());
        for (int frame = 0; frame < 60; ++frame) loop->RunFrame();
        for (const auto& [transform, start] : walkers) {
            SCOPED_TRACE(transform->GetGameObject()->Name());
            glm::vec3 now = transform->Position();
            EXPECT_NEAR(now.y, start.y, 0.15f);
            EXPECT_LT(glm::length(glm::vec2(now.x - start.x, now.z - start.z)), 0.3f);
        }
    }
}

}  // namespace
}  // namespace FlowTests
