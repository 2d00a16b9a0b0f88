#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/NoInternetLabelConfig.h"
#include "core/config/SoundTable.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Data::Configs;
using Engine::Assets;
using Engine::DataReport;

using Loader = std::function<bool(const std::string& address, DataReport& report)>;

template <class T>
Loader LoaderOf() {
    return [](const std::string& address, DataReport& report) {
        return Assets::LoadConfig<T>(address, report) != nullptr;
    };
}

// Every configuration type, by the name its files give
const std::map<std::string, Loader>& Loaders() {
    static const std::map<std::string, Loader> loaders = {
        {"GameConfig", LoaderOf<GameConfig>()},
        {"LevelsOrderConfig", LoaderOf<LevelsOrderConfig>()},
        {"CommonLevelConfig", LoaderOf<CommonLevelConfig>()},
        {"SlowMotionConfig", LoaderOf<SlowMotionConfig>()},
        {"EgoCameraConfig", LoaderOf<EgoCameraConfig>()},
        {"SmoothLookAtConfig", LoaderOf<SmoothLookAtConfig>()},
        {"VignetteConfig", LoaderOf<VignetteConfig>()},
        {"PlayerFactoryConfig", LoaderOf<PlayerFactoryConfig>()},
        {"PlayerToLevelsConfig", LoaderOf<PlayerToLevelsConfig>()},
        {"PlayerConfig", LoaderOf<PlayerConfig>()},
        {"SplineMovementConfig", LoaderOf<SplineMovementConfig>()},
        {"DeathAnimationConfig", LoaderOf<DeathAnimationConfig>()},
        {"SwordConfig", LoaderOf<SwordConfig>()},
        {"SoundTable", LoaderOf<SoundTable>()},
        {"VibrationsConfig", LoaderOf<VibrationsConfig>()},
        {"SkinsDataConfig", LoaderOf<SkinsDataConfig>()},
        {"TrySkinsConfig", LoaderOf<TrySkinsConfig>()},
        {"UIPrefabsConfig", LoaderOf<UIPrefabsConfig>()},
        {"LobbyWindowConfig", LoaderOf<LobbyWindowConfig>()},
        {"GameWindowConfig", LoaderOf<GameWindowConfig>()},
        {"AdsConfig", LoaderOf<AdsConfig>()},
        {"NoInternetLabelConfig", LoaderOf<NoInternetLabelConfig>()},
        // The engine's own configuration lives beside the game's
        {"PhysicsSettings", LoaderOf<Engine::PhysicsSettings>()},
    };
    return loaders;
}

Engine::Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Engine::Json::parse(in);
}

template <class T>
std::shared_ptr<const T> Load(const Engine::AssetRef<T>& ref) {
    DataReport report;
    auto record = Assets::LoadConfig<T>(ref.address, report);
    EXPECT_TRUE(record) << "\"" << ref.address << "\" as " << Engine::TypeRegistry::NameOf<T>() << ": "
                        << report.ToString();
    return record;
}

class ConfigAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::TypeRegistry::Reset();
        RegisterConfigTypes();
        Engine::RegisterPhysicsComponents();
        Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        // Layer masks in the configuration name the physics layers
        Engine::LoadPhysicsSettings();
    }
    void TearDown() override {
        Assets::ResetForTests();
        Engine::TypeRegistry::Reset();
    }
};

TEST_F(ConfigAssetsTest, EveryConfigurationFileLoadsWithoutProblems) {
    int loaded = 0;
    for (const std::string& address : Assets::Addresses()) {
        if (address.rfind("config/", 0) != 0) continue;
        std::string type = ReadJson(fs::path(Assets::Root()) / Assets::PathOf(address)).value("type", "");
        auto loader = Loaders().find(type);
        ASSERT_NE(loader, Loaders().end()) << address << " has the unknown type \"" << type << "\"";
        DataReport report;
        EXPECT_TRUE(loader->second(address, report)) << address << ":\n" << report.ToString();
        EXPECT_TRUE(report.Ok()) << report.ToString();
        ++loaded;
    }
    EXPECT_GT(loaded, 0);
}

// Addresses are only checked for existence when read; loading through them checks the type
TEST_F(ConfigAssetsTest, EveryReferenceReachesARecordOfItsType) {
    auto game = Load(Engine::AssetRef<GameConfig>{"config/GameConfig"});
    ASSERT_TRUE(game);
    Load(game->LevelsOrderConfig);
    Load(game->CommonLevelConfig);
    Load(game->PlayerFactoryConfig);
    Load(game->PlayerSwordConfig);
    Load(game->SkinsDataConfig);
    Load(game->TrySkinsConfig);
    Load(game->UIPrefabsConfig);
    Load(game->LobbyWindowConfig);
    Load(game->GameWindowConfig);
    Load(game->AdsConfig);
    Load(game->VibrationsConfig);
    Load(game->SlowMotionConfig);

    auto perLevel = Load(game->PlayerToLevelsConfig);
    ASSERT_TRUE(perLevel);
    std::vector<Engine::AssetRef<PlayerConfig>> players{perLevel->defaultPlayerConfig};
    for (const auto& entry : perLevel->playerConfigs) players.push_back(entry.playerConfig);
    for (const auto& ref : players) {
        auto player = Load(ref);
        if (!player) continue;
        Load(player->egoCameraConfig);
        Load(player->smoothLookAtConfig);
        Load(player->splineMovementConfig);
        Load(player->vignetteFlashConfig);
        Load(player->vignetteDeathConfig);
        Load(player->vignetteDamageConfig);
        Load(player->deathAnimationConfig);
    }
}

// What the code indexes or looks up by name must be in the data: none of it fails loudly later
TEST_F(ConfigAssetsTest, ShippedDataHoldsWhatTheGameLooksUp) {
    auto game = Load(Engine::AssetRef<GameConfig>{"config/GameConfig"});
    ASSERT_TRUE(game);
    ASSERT_EQ(game->m_weaponDataArray.size(), size_t(Data::Enums::WeaponTypeCount));
    EXPECT_TRUE(game->GetWeaponData(Data::Enums::WeaponType::Sword).swordEnabled);
    EXPECT_EQ(game->m_levelIcons.size(), 3u);     // bonus, boss, weapon ability
    EXPECT_EQ(game->m_currencyIcons.size(), 2u);  // coin, key
    EXPECT_LT(game->m_droppedObjectsMin, game->m_droppedObjectsMax);

    auto levels = Load(game->LevelsOrderConfig);
    ASSERT_TRUE(levels);
    LevelsOrderConfig order = *levels;
    order.Init();
    ASSERT_FALSE(order.LevelFunnels().empty());
    std::vector<std::string> names;
    for (const auto& level : order.LevelFunnels()[0].datas) names.push_back(level.Name);
    // Numbered by their place in the order
    ASSERT_FALSE(names.empty());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i].rfind("Level" + std::to_string(i + 1), 0), 0u) << names[i];

    auto skins = Load(game->SkinsDataConfig);
    auto trySkins = Load(game->TrySkinsConfig);
    ASSERT_TRUE(skins && trySkins);
    SkinsDataConfig skinList = *skins;
    skinList.Init();
    for (const auto& trySkin : trySkins->data)
        EXPECT_GE(skinList.GetSkinIndexByName(trySkin.SkinName), 0) << "try skin \"" << trySkin.SkinName << "\"";
    // A new save owns skin 0 as its trail and equips the first sword skin
    ASSERT_GE(skinList.SkinsCount(), 2);
    EXPECT_EQ(skinList.SkinsData()[0].m_category, 0);

    auto sounds = Load(Engine::AssetRef<SoundTable>{"config/SoundTable"});
    ASSERT_TRUE(sounds);
    std::set<std::string> ids;
    for (const auto& sound : sounds->m_dataArray) EXPECT_TRUE(ids.insert(sound.m_ID).second) << "twice: " << sound.m_ID;
    for (const char* id : {"bgm_default",
                           "won",
                           "lost",
                           "player_get_hit",
                           "player_death",
                           "slice_object_0",
                           "enemy_death",
                           "enemy_shoot",
                           "projectile_hit_success",
                           "projectile_reflect",
                           "hit_protector",
                           "drop_collect",
                           "open_chest",
                           "weapon_selection_tick",
                           "weapon_selection_end",
                           "open_messagebox_error",
                           "open_messagebox_info",
                           "open_window",
                           "close_window_or_messagebox",
                           "button_click",
                           "button_click_error",
                           "button_click_release",
                           "toggle",
                           "skin_unlock",
                           "skin_equip",
                           "skin_unlock_random_tick",
                           "currency_added_tick"})
        EXPECT_NE(sounds->GetById(id), nullptr) << id;
}

// Broken data, one fault at a time in a copy of the shipped files
class ConfigErrorsTest : public ConfigAssetsTest {
protected:
    void SetUp() override {
        ConfigAssetsTest::SetUp();
        root = TestSupport::FreshScratchFolder("slashway-config-");
        // The whole tree, so what the configuration refers to is there to be found
        fs::copy(SLASHWAY_PROJECT_ASSETS, root, fs::copy_options::recursive);
    }
    void TearDown() override {
        ConfigAssetsTest::TearDown();
        fs::remove_all(root);
    }
    fs::path root;
};

struct Fault {
    const char* what;
    const char* file;  // under config/, without .json
    std::function<void(Engine::Json& fields)> edit;
    std::vector<std::pair<std::string, std::string>> expected;  // key, part of the message
};

TEST_F(ConfigErrorsTest, FaultsAreReportedWithFileAndKey) {
    const Fault faults[] = {
        {"misspelled key",
         "GameConfig",
         [](Engine::Json& f) {
             f["m_kilY"] = f["m_killY"];
             f.erase("m_killY");
         },
         {{"m_kilY", "unknown key"}}},
        {"misspelled required key",
         "LevelsOrderConfig",
         [](Engine::Json& f) {
             Engine::Json& level = f["androidLevelFunnels"][0]["datas"][1];
             level["name"] = level["Name"];
             level.erase("Name");
         },
         {{"androidLevelFunnels[0].datas[1].name", "unknown key"},
          {"androidLevelFunnels[0].datas[1].Name", "missing required key"}}},
        {"wrong type",
         "GameConfig",
         [](Engine::Json& f) { f["m_weaponDataArray"][1]["swordEnabled"] = "yes"; },
         {{"m_weaponDataArray[1].swordEnabled", "expected true or false"}}},
        {"wrong type",
         "SwordConfig",
         [](Engine::Json& f) { f["swordOffsetNear"] = 0.25; },
         {{"swordOffsetNear", "expected"}}},
        {"unknown enum name",
         "VibrationsConfig",
         [](Engine::Json& f) { f["dropCollected"] = "Strong"; },
         {{"dropCollected", "unknown value \"Strong\""}}},
        {"unknown flag name",
         "SkinsDataConfig",
         [](Engine::Json& f) {
             f["androidSkinsData"][2]["m_flags"] = {"BuyWithCoins", "BuyWithGems"};
         },
         {{"androidSkinsData[2].m_flags[1]", "unknown value \"BuyWithGems\""}}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(fault.what) + " in " + fault.file);
        fs::path path = root / "config" / (std::string(fault.file) + ".json");
        Engine::Json original = ReadJson(path);
        Engine::Json broken = original;
        fault.edit(broken["fields"]);
        std::ofstream(path) << broken.dump(2);
        Assets::SetRoot(root.string());

        DataReport report;
        EXPECT_FALSE(Loaders().at(broken["type"].get<std::string>())("config/" + std::string(fault.file), report));
        ASSERT_EQ(report.Issues().size(), fault.expected.size()) << report.ToString();
        for (size_t i = 0; i < fault.expected.size(); ++i) {
            const Engine::DataIssue& issue = report.Issues()[i];
            EXPECT_EQ(issue.file, "config/" + std::string(fault.file) + ".json");
            EXPECT_EQ(issue.key, fault.expected[i].first);
            EXPECT_NE(issue.message.find(fault.expected[i].second), std::string::npos) << issue.message;
        }
        std::ofstream(path) << original.dump(2);
    }
}

}  // namespace
