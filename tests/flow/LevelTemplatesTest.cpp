#include <string>

#include "core/config/ConfigTypes.h"
#include "core/config/LevelsOrderConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataReport.h"
#include "engine/spline/Spline.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/levels/LevelPrefabNameBuilder.h"
#include "tests/flow/LevelFixture.h"

namespace FlowTests {
namespace {

using Game::Levels::LevelPrefabLoader;
using Game::Levels::LevelPrefabNameBuilder;

// The project's own asset folder (the catalogue's default once the fixture has reset it)
using ShippedLevelsTest = LevelTest;

TEST_F(ShippedLevelsTest, LevelTemplatesAreNamedByTheirFeatures) {
    const std::pair<int, std::string> levels[] = {{1, "Level1"}, {2, "Level2"}, {3, "Level3_Bonus"}};
    for (const auto& [number, name] : levels) {
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate(LevelPrefabLoader::LevelAddress(name), report);
        ASSERT_TRUE(tpl) << report.ToString();
        EXPECT_EQ(tpl->Name(), name);
        EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(number, *tpl), name);
    }
}

TEST_F(ShippedLevelsTest, EveryLevelOfTheLevelOrderHasItsTemplate) {
    Data::Configs::RegisterConfigTypes();
    Engine::DataReport report;
    auto order = Engine::Assets::LoadConfig<Data::Configs::LevelsOrderConfig>("config/LevelsOrderConfig", report);
    ASSERT_TRUE(order) << report.ToString();
    Data::Configs::LevelsOrderConfig levels = *order;
    levels.Init();
    ASSERT_FALSE(levels.LevelFunnels().empty());
    for (const auto& level : levels.LevelFunnels().front().datas) {
        auto tpl = Engine::Assets::LoadTemplate(LevelPrefabLoader::LevelAddress(level.Name), report);
        ASSERT_TRUE(tpl) << report.ToString();
        EXPECT_EQ(tpl->Name(), level.Name);
    }
}

// Each shipped level placed by the loader becomes the current level manager with its path
TEST_F(ShippedLevelsTest, PlacedLevelsCarryALevelManagerWithTheirPath) {
    Game::Levels::LevelManager::ResetForTests();
    const std::pair<std::string, bool> levels[] = {{"Level1", false}, {"Level2", false}, {"Level3_Bonus", true}};
    std::vector<Game::Levels::LevelData> list;
    for (const auto& [name, bonus] : levels) list.emplace_back(name, -1, 0);
    LevelPrefabLoader* loader = Engine::GameObject::Create("GameManager")->AddComponent<LevelPrefabLoader>();
    loader->Init(list);
    for (int i = 0; i < 3; ++i) {
        RunUntilDone(loader->Load(i));
        auto* level = Game::Levels::LevelManager::Instance();
        ASSERT_NE(level, nullptr) << levels[i].first;
        EXPECT_EQ(level->GetGameObject(), loader->CurrentLevel());
        EXPECT_EQ(level->IsBonusLevel(), levels[i].second) << levels[i].first;
        ASSERT_NE(level->Spline(), nullptr) << levels[i].first;
        EXPECT_GE(level->Spline()->NodeCount(), 2) << levels[i].first;
        EXPECT_GT(level->Spline()->Length(), 0.0f) << levels[i].first;
    }
    Game::Levels::LevelManager::ResetForTests();
}

}  // namespace
}  // namespace FlowTests
