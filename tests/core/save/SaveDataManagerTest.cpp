#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/events/ProgressionEvents.h"
#include "core/save/SaveDataCodec.h"
#include "core/save/SaveDataFunctions.h"
#include "core/save/SaveDataManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/core/save/SaveTestFiles.h"
#include "tests/core/save/SaveVariants.h"

namespace SaveTests {
namespace {

using Assets::Scripts::Game::Reward;
using Assets::Scripts::Game::RewardType;
using BaseEvents::AddCurrencyEvent;
using Data::Enums::CurrencyType;
using Engine::LogLevel;
using Game::Managers::SaveDataManager;

class CurrencyEvents : public Helpers::IEventListener {
public:
    void OnEvent(const BaseEvents::BaseEvent& e) override { events.push_back(e.As<AddCurrencyEvent>()); }
    std::vector<AddCurrencyEvent> events;
};

class FakeSkinSystem : public Game::Managers::ISaveDataSkinSystem {
public:
    const std::vector<Data::Serializables::TrySkinData>& GetTrySkins() const override { return trySkins; }
    std::vector<int32_t> GetSkinsForRandomUnlock(int32_t kind) const override {
        return kind == 1 ? candidates : std::vector<int32_t>{};
    }
    void UnlockSkin(int32_t skinIndex, const std::string& unlockSource) override {
        calls.push_back("unlock " + std::to_string(skinIndex) + " " + unlockSource);
    }
    bool EquipSkin(int32_t skinIndex) override {
        calls.push_back("equip " + std::to_string(skinIndex));
        return true;
    }

    std::vector<Data::Serializables::TrySkinData> trySkins;
    std::vector<int32_t> candidates;
    std::vector<std::string> calls;
};

// Six skins: trails 0, 3, 5 and swords 1, 2, 4; the save file lives in a scratch data folder
class SaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Helpers::EventManager::ResetForTests();
        Helpers::EventManager::AddListener(&m_currency, AddCurrencyEvent::ID);
        Engine::Application::SetPersistentDataPath(m_dir.Path().string());
        SetSkins({0, 1, 1, 0, 1, 0});
        m_config.m_numKeysForChestRoom = 3;
        m_manager.SetSkinSystem(&m_skinSystem);
        m_manager.Create();
    }
    void TearDown() override {
        Engine::Application::SetPersistentDataPath("");
        Helpers::EventManager::ResetForTests();
    }

    void SetSkins(const std::vector<int32_t>& categories) {
        m_skins.androidSkinsData.clear();
        for (size_t i = 0; i < categories.size(); ++i) {
            Data::Serializables::SkinData skin;
            skin.m_category = categories[i];
            skin.m_name = "skin" + std::to_string(i);
            m_skins.androidSkinsData.push_back(skin);
        }
        m_skins.Init();
    }
    std::vector<AddCurrencyEvent> Drain() {
        m_currency.events.clear();
        Helpers::EventManager::Process(1.0f);
        return m_currency.events;
    }
    SaveData& Data() { return m_manager.Data(); }
    std::string File() const { return m_dir.File("Slashway.dat"); }
    // What a load with no file gives
    SaveData FreshLoad() {
        ScratchFolder empty;
        Engine::Application::SetPersistentDataPath(empty.Path().string());
        SaveDataManager fresh(m_config, m_skins);
        fresh.Create();
        fresh.Load();
        Engine::Application::SetPersistentDataPath(m_dir.Path().string());
        return fresh.Data();
    }

    ScratchFolder m_dir;
    Engine::LogCapture m_log;
    CurrencyEvents m_currency;
    FakeSkinSystem m_skinSystem;
    Data::Configs::GameConfig m_config;
    Data::Configs::SkinsDataConfig m_skins;
    SaveDataManager m_manager{m_config, m_skins};
};

TEST(SaveDataTest, LevelIndexWrapsRoundTheLevelList) {
    struct Case {
        int32_t levels, levelCount, loop, index;
    } cases[] = {{30, 29, 0, 29}, {30, 30, 1, 0},      {30, 65, 2, 5},
                 {0, 7, 0, 7},    {1, 3, 3, 0},        {30, INT32_MAX, INT32_MAX / 30, INT32_MAX % 30},
                 {30, -5, 0, 0},  {0, INT32_MIN, 0, 0}};
    for (const Case& c : cases) {
        SaveData d;
        d.m_levelCount = c.levelCount;
        EXPECT_EQ(d.LevelLoop(c.levels), c.loop) << c.levels << " levels, " << c.levelCount << " won";
        EXPECT_EQ(d.LevelIndex(c.levels), c.index) << c.levels << " levels, " << c.levelCount << " won";
        EXPECT_EQ(d.IsFirstLevelLoop(c.levels), c.loop == 0);
    }
}

TEST(SaveDataTest, RecordOperations) {
    SaveData d;
    d.CompleteTutorial(2);
    d.CompleteTutorial(2);
    d.CompleteTutorial(-1);
    EXPECT_EQ(std::vector<int32_t>(d.m_completedTutorials->begin(), d.m_completedTutorials->end()),
              std::vector<int32_t>{2});
    d.SetReceivedLinkReward(33);
    EXPECT_TRUE(d.HasReceivedLinkReward(1));
    d.SetReceivedLinkReward(31);
    EXPECT_EQ(d.m_receivedLinkRewardsBitMask, INT32_MIN | 2);
    EXPECT_FALSE(d.CanGiveReward(std::nullopt));
    EXPECT_FALSE(d.CanGiveReward(Reward{RewardType::None, 5, 0}));
    EXPECT_FALSE(d.CanGiveReward(Reward{RewardType::Skin, 0, 0}));  // skin 0 is unlocked by default
    EXPECT_TRUE(d.CanGiveReward(Reward{RewardType::Skin, 0, 3}));
    EXPECT_TRUE(d.CanGiveReward(Reward{RewardType::Coins, 0, -1}));
}

// A formatter-written file of a build before 1.1: the missing members are filled in and the
// record upgraded
TEST_F(SaveDataManagerTest, LoadUpgradesAVersion10File) {
    WriteBytes(File(), Golden("v1_0"));
    m_manager.Load();
    EXPECT_EQ(Data().m_version, 1.1f);
    EXPECT_EQ(Data().m_equippedSwordSkinIndex, 1);  // the first sword skin, now also unlocked
    EXPECT_EQ(Data().m_unlockedGenericSkins, (IntList{0, 4, 1}));
    EXPECT_EQ(Data().m_settings, (Settings{false, true, true, 0}));
    EXPECT_EQ(Data().m_coins, 420);
    EXPECT_EQ(Data().m_completedTutorials, IntList{});
    EXPECT_EQ(Data().skippedFromFullProgressSkins, IntList{});
    EXPECT_EQ(Data().m_skinRVWatchCounts, (IntList{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 0u);
}

TEST_F(SaveDataManagerTest, LoadFillsInNullMembers) {
    WriteBytes(File(), Golden("nulls"));
    m_manager.Load();
    EXPECT_EQ(Data().m_settings, Settings{});
    EXPECT_EQ(Data().m_unlockedGenericSkins, (IntList{1}));  // sword skin 0 is a trail: the first sword is equipped
    EXPECT_EQ(Data().m_equippedSwordSkinIndex, 1);
    EXPECT_EQ(Data().m_completedTutorials, IntList{});
    EXPECT_EQ(Data().skippedFromFullProgressSkins, IntList{});
    EXPECT_EQ(Data().m_skinRVWatchCounts->Count(), 6);
    EXPECT_FALSE(Data().m_unlockedSwordSkins) << "not filled in";
    EXPECT_EQ(Data().m_version, 1.2f);
}

TEST_F(SaveDataManagerTest, LoadKeepsAVersion11RecordAndFitsTheWatchCounts) {
    SaveData saved = FullRecord();  // version 1.1, sword skin 12 (past the six skins), 50 watch counts
    saved.m_equippedSwordSkinIndex = 4;
    saved.m_skinRVWatchCounts = Filled(4, [](int32_t i) { return i + 1; });
    WriteBytes(File(), Helpers::SaveDataCodec::Write(saved));
    m_manager.Load();
    EXPECT_EQ(Data().m_version, 1.1f);
    EXPECT_EQ(Data().m_equippedSwordSkinIndex, 4);
    EXPECT_EQ(std::vector<int32_t>(Data().m_skinRVWatchCounts->begin(), Data().m_skinRVWatchCounts->end()),
              (std::vector<int32_t>{1, 2, 3, 4, 0, 0}));

    saved.m_equippedSwordSkinIndex = 3;  // a trail skin
    saved.m_skinRVWatchCounts = Filled(10, [](int32_t i) { return i; });
    WriteBytes(File(), Helpers::SaveDataCodec::Write(saved));
    m_manager.Load();
    EXPECT_EQ(Data().m_equippedSwordSkinIndex, 1);
    EXPECT_EQ(Data().m_skinRVWatchCounts->Count(), 10) << "a longer list is kept";
}

TEST_F(SaveDataManagerTest, AnUnknownWeaponTypeLoadsAsSword) {
    SaveData saved;
    saved.m_equippedWeaponType = static_cast<Data::Enums::WeaponType>(9);
    WriteBytes(File(), Helpers::SaveDataCodec::Write(saved));
    m_manager.Load();
    EXPECT_EQ(Data().m_equippedWeaponType, Data::Enums::WeaponType::Sword);
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "Unknown weapon type 9"));
}

// A later build's file, with members this one lacks, is played on, not set aside
TEST_F(SaveDataManagerTest, ASaveOfALaterBuildLoads) {
    WriteBytes(File(), Golden("newer"));
    m_manager.Load();
    EXPECT_EQ(Data().m_coins, FullRecord().m_coins);
    EXPECT_EQ(Data().m_completedTutorials, FullRecord().m_completedTutorials);
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 0u);
    EXPECT_FALSE(std::filesystem::exists(File() + ".unreadable"));
    EXPECT_TRUE(m_manager.IsSaving());
}

// Truncated, bit-flipped and crafted files: the game goes on with a default record, says so,
// and keeps the file; the next save leaves the kept file alone
TEST_F(SaveDataManagerTest, AnUnreadableFileGivesADefaultRecordAndIsKept) {
    const Bytes full = Golden("full");
    Bytes flipped = full;
    flipped[30] ^= 0x04;  // in the library name
    const Bytes base = Helpers::SaveDataCodec::Write(SaveData{});
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"truncated", Bytes(full.begin(), full.begin() + 1000)},
        {"bit-flipped", flipped},
        {"a huge array length", Patched(base, Cat({{0x0F}, I32(10), I32(4)}), Cat({{0x0F}, I32(10), I32(0x7FFFFFF0)}))},
        {"a cycle", Patched(base, Ref(3), Ref(1))},
        {"deep nesting", DeeplyNested(10000)},
        {"garbage", Bytes(5000, 0x05)},
    };
    const SaveData fresh = FreshLoad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_dir.Path());
        std::filesystem::create_directories(m_dir.Path());
        ASSERT_FALSE(Helpers::SaveDataCodec::Read(c.bytes)) << "the case does not break the file";
        WriteBytes(File(), c.bytes);
        m_log.Clear();
        m_manager.Load();
        EXPECT_EQ(Data(), fresh);
        EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "cannot be read"));
        EXPECT_EQ(ReadBytes(File() + ".unreadable"), c.bytes);
        m_manager.Save();
        EXPECT_EQ(Helpers::SaveDataFunctions::Load(File()), fresh);
        EXPECT_EQ(ReadBytes(File() + ".unreadable"), c.bytes);
    }
}

// A second game on the same data folder plays on what was saved, says so, and writes nothing;
// the first game goes on saving
TEST_F(SaveDataManagerTest, ASecondGameOnTheFolderPlaysWithoutSaving) {
    auto game = [&] {
        auto manager = std::make_unique<SaveDataManager>(m_config, m_skins);
        manager->Create();
        manager->Load();
        return manager;
    };
    auto first = game();
    first->Data().m_coins = 10;
    first->Save();
    EXPECT_TRUE(first->IsSaving());

    auto second = game();
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "Another game is playing on the data folder"));
    EXPECT_FALSE(second->IsSaving());
    EXPECT_EQ(second->Data().m_coins, 10);
    second->Data().m_coins = 99;
    second->Save();
    EXPECT_EQ(Helpers::SaveDataFunctions::Load(File())->m_coins, 10);
    first->Data().m_coins = 11;
    first->Save();
    EXPECT_EQ(Helpers::SaveDataFunctions::Load(File())->m_coins, 11);

    // Once the first game is gone a new one saves again, and clears what killed saves left
    WriteBytes(File() + ".tmp-1-0", Bytes{1});
    first.reset();
    second.reset();
    auto third = game();
    EXPECT_TRUE(third->IsSaving());
    EXPECT_FALSE(std::filesystem::exists(File() + ".tmp-1-0"));
    third->Data().m_coins = 12;
    third->Save();
    EXPECT_EQ(Helpers::SaveDataFunctions::Load(File())->m_coins, 12);
}

// A save file the game cannot read at all is neither replaced nor moved: the game plays on a
// fresh record in memory
TEST_F(SaveDataManagerTest, ASaveFileThatCannotBeReadIsNotOverwritten) {
    std::filesystem::create_directory(File());
    m_manager.Load();
    EXPECT_FALSE(m_manager.IsSaving());
    EXPECT_EQ(Data(), FreshLoad());
    Data().m_coins = 5;
    m_manager.Save();
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_FALSE(std::filesystem::exists(File() + ".unreadable"));
    EXPECT_FALSE(std::filesystem::exists(File() + ".bak"));
    EXPECT_FALSE(m_log.Contains("kept it as"));
}

TEST_F(SaveDataManagerTest, SavesToTheProductsFileInTheDataFolder) {
    EXPECT_EQ(m_manager.FilePath(), File());
    m_manager.Load();
    Data().m_coins = 77;
    m_manager.Save();
    EXPECT_EQ(Helpers::SaveDataFunctions::Load(File())->m_coins, 77);
}

TEST_F(SaveDataManagerTest, CurrencyChangesQueueTheirEvents) {
    m_manager.Load();
    struct Case {
        const char* name;
        CurrencyType type;
        int64_t before, add;
        float delay;
        int64_t after;
        bool event;
    } cases[] = {
        {"coins", CurrencyType::Coin, 10, 5, 0.5f, 15, true},
        {"coins taken back", CurrencyType::Coin, 10, -15, 0.0f, -5, true},
        {"zero coins still tell the display", CurrencyType::Coin, 10, 0, 0.25f, 10, true},
        {"coins wrap like the game's arithmetic", CurrencyType::Coin, INT64_MAX, 1, 0.0f, INT64_MIN, true},
        {"keys clamp at 0", CurrencyType::Key, 2, -5, 0.0f, 0, true},
        {"keys clamp at the chest room's count", CurrencyType::Key, 2, 3, 1.0f, 3, true},
        {"zero keys do nothing", CurrencyType::Key, 2, 0, 0.0f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t& balance = c.type == CurrencyType::Coin ? Data().m_coins : Data().m_keys;
        balance = c.before;
        if (c.type == CurrencyType::Coin) m_manager.AddCoins(c.add, c.delay);
        else m_manager.AddKeys(c.add, c.delay);
        EXPECT_EQ(balance, c.after);
        auto events = Drain();
        ASSERT_EQ(events.size(), c.event ? 1u : 0u);
        if (!c.event) continue;
        EXPECT_EQ(events[0].currencyType, c.type);
        EXPECT_EQ(events[0].data.newAmount, c.after);
        EXPECT_EQ(events[0].data.amountAdded, c.add) << "the event carries the requested change";
        EXPECT_EQ(events[0].data.delay, c.delay);
    }
    m_manager.AddCoins(int64_t{0});  // the skin system's form skips 0
    EXPECT_TRUE(Drain().empty());
    EXPECT_FALSE(std::filesystem::exists(File())) << "currency alone is never written at once";
}

TEST_F(SaveDataManagerTest, TrySkinRotationSkipsUnlockedSkins) {
    m_manager.Load();
    std::vector<Data::Serializables::TrySkinData> tryList{{"skin0"}, {"skin2"}, {"skin4"}, {"skin5"}};
    Data().m_unlockedGenericSkins = IntList{0, 4, 5};  // only position 1 (skin2) is locked
    EXPECT_EQ(m_manager.NextTrySkinIndex(tryList, 2, m_skins), 1) << "wraps round";
    EXPECT_EQ(m_manager.NextTrySkinIndex(tryList, 1, m_skins), 1) << "never itself; nothing else is free";
    EXPECT_EQ(m_manager.NextTrySkinIndex(tryList, 0, m_skins), 1);
    Data().m_unlockedGenericSkins = IntList{0, 2, 4, 5};
    EXPECT_EQ(m_manager.NextTrySkinIndex(tryList, 3, m_skins), 3) << "all unlocked: unchanged";
    Data().m_unlockedGenericSkins = IntList{0};
    EXPECT_EQ(m_manager.NextTrySkinIndex(tryList, 1, m_skins), 2) << "the first free one after";

    m_skinSystem.trySkins = tryList;
    Data().m_unlockedGenericSkins = IntList{0, 4, 5};
    Data().trySkinIndex = 3;
    EXPECT_TRUE(m_manager.HasLockedTrySkin());
    m_manager.IncreaseOrResetTrySkinIndex();
    EXPECT_EQ(m_manager.TrySkinIndex(), 1);
    Data().m_unlockedGenericSkins->Add(2);
    EXPECT_FALSE(m_manager.HasLockedTrySkin());
}

TEST_F(SaveDataManagerTest, Rewards) {
    m_manager.Load();
    m_manager.GiveReward(Reward{RewardType::Skin, 0, 2}, "chest_room", 0.0f);
    m_manager.GiveReward(Reward{RewardType::Skin, 0, 1}, "chest_room", 0.0f);  // unlocked by the load
    m_manager.GiveReward(Reward{RewardType::None, 100, 0}, "chest_room", 0.0f);
    EXPECT_EQ(m_skinSystem.calls, (std::vector<std::string>{"unlock 2 chest_room", "equip 2"}));
    Drain();
    m_manager.GiveReward(Reward{RewardType::Coins, 40, -1}, "chest_room", 0.75f);
    auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data.delay, 0.75f);
    EXPECT_EQ(Data().m_coins, 40);
    m_manager.GiveReward(Reward{static_cast<RewardType>(7), 1, 1}, "chest_room", 0.0f);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "invalid reward type: 7"));

    // Without candidates always coins from the list; with them both kinds come up
    Engine::Random::InitState(7);
    EXPECT_FALSE(m_manager.GetRandomSwordSkinReward());
    for (int i = 0; i < 20; ++i) {
        Reward r = m_manager.GetRandomRewardOrCoins();
        EXPECT_EQ(r.type, RewardType::Coins);
        EXPECT_EQ(r.skinIndex, -1);
        EXPECT_NE(std::find(m_config.m_floatingRewardCoinValues.begin(), m_config.m_floatingRewardCoinValues.end(),
                            r.currencyAmount),
                  m_config.m_floatingRewardCoinValues.end());
    }
    m_skinSystem.candidates = {2, 4};
    int skins = 0;
    for (int i = 0; i < 200; ++i) {
        Reward r = m_manager.GetRandomRewardOrCoins();
        if (r.type == RewardType::Skin) {
            ++skins;
            EXPECT_TRUE(r.skinIndex == 2 || r.skinIndex == 4);
        }
    }
    EXPECT_GT(skins, 60);
    EXPECT_LT(skins, 140);
}

TEST_F(SaveDataManagerTest, SkinBookkeeping) {
    m_manager.Load();
    m_manager.SetEquippedSkin(3);
    m_manager.SetEquippedSkin(4);
    EXPECT_EQ(m_manager.GetEquippedSkin(0), 3);
    EXPECT_EQ(m_manager.GetEquippedSkin(1), 4);
    EXPECT_EQ(m_manager.GetEquippedSkin(2), -1);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Failed to get equipped skin index for category: 2"));

    m_manager.AddSkippedFromFullProgressSkin(4);
    m_manager.AddSkippedFromFullProgressSkin(5);
    m_manager.AddSkippedFromFullProgressSkin(4);
    EXPECT_EQ(std::vector<int32_t>(Data().skippedFromFullProgressSkins->begin(),
                                   Data().skippedFromFullProgressSkins->end()),
              std::vector<int32_t>{5});
    EXPECT_TRUE(m_manager.TryRemoveSkippedFromFullProgressSkin(5));
    EXPECT_FALSE(m_manager.TryRemoveSkippedFromFullProgressSkin(5));

    m_manager.SetRVWatchCount(5, 2);
    EXPECT_EQ(m_manager.GetRVWatchCount(5), 2);

    m_manager.SetSkinProgress(0.995f);
    m_manager.TryResetSkinProgress();
    EXPECT_EQ(Data().m_skinProgress, 0.0f);
    EXPECT_EQ(Helpers::SaveDataFunctions::Load(File())->m_skinProgress, 0.0f) << "written at once";

    m_manager.UnlockAll();
    EXPECT_EQ(Data().m_unlockedGenericSkins->Count(), 6);
    EXPECT_EQ(Data().m_levelCount, 1000);
}

}  // namespace
}  // namespace SaveTests
