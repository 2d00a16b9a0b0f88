#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/config/ConfigTypes.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"

namespace ProgressionTests {
namespace {

using Data::Configs::SkinsDataConfig;
using Data::Configs::TrySkinsConfig;

// Skins are found by name from the try rotation and from analytics, so a duplicate or a
// misspelt name silently drops a skin from them
TEST(ShippedSkinsTest, NamesAreUniqueAndEveryTrySkinIsAnUnlockableSkin) {
    Engine::TypeRegistry::Reset();
    Data::Configs::RegisterConfigTypes();
    Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
    Engine::DataReport report;
    auto shipped = Engine::Assets::LoadConfig<SkinsDataConfig>("config/SkinsDataConfig", report);
    auto trySkins = Engine::Assets::LoadConfig<TrySkinsConfig>("config/TrySkinsConfig", report);
    ASSERT_TRUE(shipped && trySkins) << report.ToString();
    SkinsDataConfig skins = *shipped;
    skins.Init();

    std::set<std::string> names;
    for (const auto& skin : skins.SkinsData()) {
        EXPECT_TRUE(names.insert(skin.m_name).second) << "\"" << skin.m_name << "\" twice";
        EXPECT_TRUE(skin.m_category == 0 || skin.m_category == 1) << skin.m_name;
    }
    // A fresh record owns the first skin, and the first sword skin once loaded
    int firstSword = -1;
    for (int i = 0; i < skins.SkinsCount() && firstSword < 0; ++i)
        if (skins.SkinsData()[static_cast<size_t>(i)].m_category == 1) firstSword = i;
    ASSERT_FALSE(trySkins->data.empty());
    for (const auto& entry : trySkins->data) {
        int index = skins.GetSkinIndexByName(entry.SkinName);
        ASSERT_GE(index, 0) << "no skin \"" << entry.SkinName << "\"";
        EXPECT_TRUE(index != 0 && index != firstSword) << entry.SkinName << " is owned from the start";
    }
    Engine::Assets::ResetForTests();
    Engine::TypeRegistry::Reset();
}

}  // namespace
}  // namespace ProgressionTests
