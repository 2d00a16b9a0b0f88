#include <string>

#include "core/config/ConfigTypes.h"
#include "core/config/LevelsOrderConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataReport.h"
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

}  // namespace
}  // namespace FlowTests
