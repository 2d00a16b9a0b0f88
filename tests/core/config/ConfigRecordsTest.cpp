#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "core/config/SoundTable.h"
#include "engine/platform/Assert.h"

namespace {

using namespace Data::Configs;
using Data::Enums::SkinFlags;
using Data::Enums::WeaponType;
using Data::Serializables::SkinData;
using Data::Serializables::SoundData;
using Data::Serializables::WeaponData;

WeaponData Weapon(const char* name, bool swordEnabled = false) {
    WeaponData weapon;
    weapon.name = name;
    weapon.swordEnabled = swordEnabled;
    return weapon;
}

SkinData Skin(int category, const char* name, SkinFlags flags = SkinFlags::None, int rvWatchCount = 0) {
    SkinData skin;
    skin.m_category = category;
    skin.m_name = name;
    skin.m_flags = flags;
    skin.m_rvWatchCount = rvWatchCount;
    return skin;
}

SoundData Sound(const char* id, float volume = 1.0f) {
    SoundData sound;
    sound.m_ID = id;
    sound.m_volume = volume;
    return sound;
}

TEST(GameConfigTest, PlayerTakesDamageFromTheConfiguredLevelCountOn) {
    GameConfig config;
    config.levelToStartPlayerTakeDamage = 2;
    struct Case {
        int levelCount;
        bool takesDamage;
    };
    for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{7, true}})
        EXPECT_EQ(config.CanPlayerTakeDamage(c.levelCount), c.takesDamage) << "level count " << c.levelCount;
}

TEST(GameConfigTest, WeaponDataIsTheEntryAtTheTypesValue) {
    GameConfig config;
    config.m_weaponDataArray = {Weapon("Sword", true), Weapon("Throwing Knife"), Weapon("Laser")};
    EXPECT_EQ(config.GetWeaponData(WeaponType::Sword).name, "Sword");
    EXPECT_EQ(config.GetWeaponData(WeaponType::ThrowingKnife).name, "Throwing Knife");
    EXPECT_EQ(config.GetWeaponData(WeaponType::Laser).name, "Laser");
}

TEST(GameConfigTest, MissingWeaponDataIsAssertedAndReadAsAPlainWeapon) {
    GameConfig config;
    config.m_weaponDataArray = {Weapon("Sword", true)};
    Engine::AssertRecorder asserts;
    const auto& laser = config.GetWeaponData(WeaponType::Laser);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(laser.name, "");
    EXPECT_FALSE(laser.swordEnabled);
    EXPECT_EQ(laser.colliderScale, 0.0f);
}

TEST(PlayerToLevelsConfigTest, FirstEntryForTheLevelNumberElseTheDefault) {
    PlayerToLevelsConfig config;
    config.defaultPlayerConfig.address = "config/PlayerConfig";
    config.playerConfigs = {{1, {"config/FirstLevel"}}, {3, {"config/ThirdLevel"}}, {3, {"config/Shadowed"}}};
    EXPECT_EQ(config.GetPlayerConfig(0).address, "config/FirstLevel");
    EXPECT_EQ(config.GetPlayerConfig(1).address, "config/PlayerConfig");
    EXPECT_EQ(config.GetPlayerConfig(2).address, "config/ThirdLevel");
}

TEST(SkinDataTest, VideosNeededOnlyForWatchRVSkinsAndAtLeastOne) {
    struct Case {
        SkinFlags flags;
        int rvWatchCount;
        int needed;
    };
    for (Case c : {Case{SkinFlags::WatchRV, 0, 1}, Case{SkinFlags::WatchRV, 3, 3},
                   Case{SkinFlags::BuyWithCoins | SkinFlags::WatchRV, 2, 2}, Case{SkinFlags::BuyWithCoins, 3, 0},
                   Case{SkinFlags::None, 5, 0}}) {
        SkinData skin = Skin(1, "A", c.flags, c.rvWatchCount);
        EXPECT_EQ(skin.GetRVWatchCount(), c.needed) << int(c.flags) << " " << c.rvWatchCount;
    }
    SkinData both = Skin(1, "A", SkinFlags::BuyWithCoins | SkinFlags::WatchRV);
    EXPECT_TRUE(both.HasFlag(SkinFlags::BuyWithCoins));
    EXPECT_TRUE(both.HasFlag(SkinFlags::WatchRV));
    EXPECT_FALSE(SkinData{}.HasFlag(SkinFlags::WatchRV));
}

TEST(SkinDataTest, FlagsReadFromAListOfNamesOrOneName) {
    struct Case {
        const char* json;
        SkinFlags flags;
    };
    for (Case c : {Case{R"({"m_category": 1, "m_name": "A", "m_flags": ["BuyWithCoins", "WatchRV"]})",
                        SkinFlags::BuyWithCoins | SkinFlags::WatchRV},
                   Case{R"({"m_category": 1, "m_name": "A", "m_flags": "WatchRV"})", SkinFlags::WatchRV},
                   Case{R"({"m_category": 1, "m_name": "A", "m_flags": []})", SkinFlags::None}}) {
        SkinData skin = Skin(1, "A", SkinFlags::BuyWithCoins);
        Engine::DataReport report;
        EXPECT_TRUE(Engine::ReadRecord(Engine::Json::parse(c.json), skin, report, "skins.json")) << report.ToString();
        EXPECT_EQ(skin.m_flags, c.flags) << c.json;
    }
}

TEST(SkinsDataConfigTest, SkinsAreFoundByNameInTheAndroidListOnceInitialised) {
    SkinsDataConfig config;
    config.androidSkinsData = {Skin(0, "Classic Trail"), Skin(1, "Katana"), Skin(1, "Katana")};
    config.iosSkinsData = {Skin(1, "Only On iOS")};
    EXPECT_EQ(config.GetSkinIndexByName("Katana"), -1);  // nothing is in use before Init

    config.Init();
    EXPECT_EQ(config.SkinsCount(), 3);
    EXPECT_EQ(config.GetSkinIndexByName("Katana"), 1);
    EXPECT_EQ(config.GetSkinIndexByName("Only On iOS"), -1);
    EXPECT_EQ(config.GetSkinIndexByName(""), -1);
    EXPECT_EQ(config.GetSkinIndexByName("katana"), -1);
}

TEST(LevelsOrderConfigTest, InitTakesTheAndroidFunnels) {
    LevelsOrderConfig config;
    config.androidLevelFunnels = {{{{"Level1", -1, 0}, {"Level2_Boss", 1, 2}}}};
    config.iosLevelFunnels = {{{{"IosLevel", -1, 0}}}};
    EXPECT_TRUE(config.LevelFunnels().empty());

    config.Init();
    ASSERT_EQ(config.LevelFunnels().size(), 1u);
    const auto& levels = config.LevelFunnels()[0].datas;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].Name, "Level2_Boss");
    EXPECT_EQ(levels[1].Icon, Data::Enums::LevelIcon::Boss);
    EXPECT_EQ(levels[1].Difficulty, Data::Enums::LevelDifficulty::Hard);
}

TEST(SoundTableTest, LooksUpTheFirstEntryWithTheWholeId) {
    SoundTable table;
    table.m_dataArray = {Sound("won", 0.9f), Sound("won", 0.1f), Sound("lost")};
    ASSERT_NE(table.GetById("won"), nullptr);
    EXPECT_EQ(table.GetById("won")->m_volume, 0.9f);
    EXPECT_EQ(table.GetById("lost"), &table.m_dataArray[2]);
    EXPECT_EQ(table.GetById("wo"), nullptr);
    EXPECT_EQ(table.GetById(""), nullptr);
}

}  // namespace
