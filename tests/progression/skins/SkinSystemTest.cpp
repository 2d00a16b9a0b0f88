#include "progression/skins/SkinSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/config/GameConfig.h"
#include "core/events/ProgressionEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Random.h"
#include "progression/skins/ISkinPreview.h"
#include "progression/skins/SkinComponents.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace ProgressionTests {
namespace {

namespace fs = std::filesystem;
using BaseEvents::SkinEquippedEvent;
using BaseEvents::SkinUnlockedEvent;
using Data::Enums::SkinFlags;
using Data::Serializables::SkinData;
using Game::Managers::SaveDataManager;
using Game::Skins::SkinSystem;

constexpr int32_t kTrail = 0;
constexpr int32_t kSword = 1;

SkinData Skin(int32_t kind, std::string name, SkinFlags flags = SkinFlags::None, int64_t cost = 0, int32_t required = 0,
              int32_t videos = 0) {
    SkinData skin;
    skin.m_category = kind;
    skin.m_flags = flags;
    skin.m_name = std::move(name);
    skin.m_costCoins = cost;
    skin.m_requiredCompletedLevelCount = required;
    skin.m_rvWatchCount = videos;
    return skin;
}

// The shop's usual list: a free trail and sword, coin skins, video skins and skins that a
// completed-level count earmarks for the progress bar
std::vector<SkinData> ShopSkins() {
    return {
        Skin(kTrail, "Classic Trail"),                                                           // 0
        Skin(kSword, "Katana"),                                                                  // 1
        Skin(kSword, "Cleaver", SkinFlags::BuyWithCoins, 500),                                   // 2
        Skin(kTrail, "Ember Trail", SkinFlags::BuyWithCoins, 300),                               // 3
        Skin(kSword, "Scimitar", SkinFlags::BuyWithCoins, 750, 7),                               // 4
        Skin(kSword, "Frost Blade", SkinFlags::WatchRV, 0, 0, 3),                                // 5
        Skin(kTrail, "Rainbow Trail", SkinFlags::WatchRV, 0, 0, 0),                              // 6
        Skin(kSword, "Dragon Fang", SkinFlags::None, 0, 12),                                     // 7
        Skin(kTrail, "Shadow Trail", SkinFlags::None, 0, 12),                                    // 8
        Skin(kSword, "Plasma Edge", SkinFlags::BuyWithCoins | SkinFlags::WatchRV, 4000, 25, 5),  // 9
    };
}

class BusRecorder : public Helpers::IEventListener {
public:
    void OnEvent(const BaseEvents::BaseEvent& e) override {
        if (e.id == SkinUnlockedEvent::ID) {
            const auto& unlocked = e.As<SkinUnlockedEvent>();
            lines.push_back("unlocked " + std::to_string(unlocked.skinIndex) + " " + unlocked.unlockSource);
        } else if (e.id == SkinEquippedEvent::ID) {
            lines.push_back("equipped " + std::to_string(e.As<SkinEquippedEvent>().skinIndex));
        }
    }
    std::vector<std::string> lines;
};

// A real save-data manager on a scratch data folder, with a fresh record (Katana, the first
// sword, equipped and owned beside Classic Trail), and the skin system created on it the way
// the game manager does
class SkinSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = TestSupport::FreshScratchFolder("slashway-skins-");
        Start(ShopSkins());
    }
    void TearDown() override {
        TestSupport::ResetGameState();
        Engine::Application::SetPersistentDataPath("");
        fs::remove_all(m_folder);
    }

    // A first start on this skin list: no save file yet
    void Start(std::vector<SkinData> skins,
               std::vector<std::vector<int>> randomCosts = {{100, 200, 400, 800}, {100, 200, 400, 800, 1600, 3200}}) {
        TestSupport::ResetGameState();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        Engine::Application::SetPersistentDataPath(m_folder.string());
        for (uint32_t id : {SkinUnlockedEvent::ID, SkinEquippedEvent::ID})
            Helpers::EventManager::AddListener(&m_bus, id);
        m_skins.androidSkinsData = std::move(skins);
        m_skins.Init();
        m_manager = std::make_unique<SaveDataManager>(m_config, m_skins);
        system = Engine::GameObject::Create("SkinSystem")->AddComponent<SkinSystem>();
        for (auto& costs : randomCosts) system->m_unlockRandomCostsPerCategory.push_back({costs});
        system->Create(*m_manager, *m_manager, m_skins, m_trySkins, nullptr);
        m_manager->SetSkinSystem(system);
        m_manager->Create();
        m_manager->Load();
    }

    Assets::Scripts::Game::SaveData& Saved() { return m_manager->Data(); }
    void Own(std::initializer_list<int32_t> skins) {
        for (int32_t skin : skins) m_manager->AddUnlockedSkinIndex(skin);
    }
    std::vector<std::string> Drain() {
        m_bus.lines.clear();
        Helpers::EventManager::Process(1.0f);
        return m_bus.lines;
    }
    bool SaveFileExists() const { return fs::exists(m_manager->FilePath()); }
    // The record as the next start would read it
    Assets::Scripts::Game::SaveData Reloaded() const {
        SaveDataManager reader(m_config, m_skins);
        reader.Create();
        reader.Load();
        return reader.Data();
    }
    void SetTrySkins(std::vector<std::string> names) {
        m_trySkins.data.clear();
        for (auto& name : names) m_trySkins.data.push_back({name});
    }

    SkinSystem* system = nullptr;
    fs::path m_folder;
    BusRecorder m_bus;
    Data::Configs::GameConfig m_config;
    Data::Configs::SkinsDataConfig m_skins;
    Data::Configs::TrySkinsConfig m_trySkins;
    std::unique_ptr<SaveDataManager> m_manager;
};

TEST_F(SkinSystemTest, CreateMakesItTheInstanceAndTheListsFollowTheSaveData) {
    EXPECT_EQ(SkinSystem::Instance(), system);
    EXPECT_EQ(system->SkinsCount(), 10);
    EXPECT_EQ(system->GetTotalSkinIndices(kTrail), (std::vector<int32_t>{0, 3, 6, 8}));
    EXPECT_EQ(system->GetUnlockedSkinIndices(kSword), (std::vector<int32_t>{1}));
    Own({8, 3});
    EXPECT_EQ(system->GetUnlockedSkinIndices(kTrail), (std::vector<int32_t>{0, 3, 8}));
    EXPECT_EQ(system->GetLockedSkinIndices(kTrail), (std::vector<int32_t>{6}));
    EXPECT_EQ(system->GetLockedSkinIndices(), (std::vector<int32_t>{2, 4, 5, 6, 7, 9}));
    for (int32_t index : {-1, 10}) EXPECT_FALSE(system->HasSkinData(index)) << index;
    EXPECT_EQ(system->GetSkinData(9).GetRVWatchCount(), 5);
}

TEST_F(SkinSystemTest, UnlockingSavesAndAnnouncesOnceWithoutEquipping) {
    system->UnlockSkin(2, "chest_room");
    EXPECT_TRUE(system->HasUnlockedSkin(2));
    EXPECT_EQ(Saved().m_equippedSwordSkinIndex, 1);
    EXPECT_TRUE(Reloaded().m_unlockedGenericSkins->Contains(2));
    EXPECT_EQ(Drain(), std::vector<std::string>{"unlocked 2 chest_room"});

    fs::remove(m_manager->FilePath());
    for (int32_t ignored : {2, -1, 10}) system->UnlockSkin(ignored, "chest_room");
    EXPECT_EQ(Saved().m_unlockedGenericSkins->Count(), 3);
    EXPECT_FALSE(SaveFileExists());
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SkinSystemTest, EquippingTheEquippedSkinAnnouncesItAgainWithoutWritingTheFile) {
    ASSERT_FALSE(SaveFileExists());
    EXPECT_TRUE(system->EquipSkin(1));
    EXPECT_FALSE(SaveFileExists());
    EXPECT_EQ(Drain(), std::vector<std::string>{"equipped 1"});

    Own({2, 3});
    EXPECT_TRUE(system->EquipSkin(2));
    EXPECT_TRUE(system->EquipSkin(3));
    EXPECT_EQ(Drain(), (std::vector<std::string>{"equipped 2", "equipped 3"}));
    auto reloaded = Reloaded();
    EXPECT_EQ(reloaded.m_equippedSwordSkinIndex, 2);
    EXPECT_EQ(reloaded.m_equippedTrailSkinIndex, 3) << "each kind keeps its own equipped skin";

    for (int32_t refused : {4, -1, 10}) EXPECT_FALSE(system->EquipSkin(refused)) << refused;
    EXPECT_EQ(Saved().m_equippedSwordSkinIndex, 2);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SkinSystemTest, BuyingPaysThePriceAndUnlocksOnlyWhenAffordable) {
    Saved().m_coins = 499;
    EXPECT_FALSE(system->CanBuySkinWithCoins(2));
    EXPECT_FALSE(system->BuySkin(2, "skin_selection_buy"));
    EXPECT_EQ(Saved().m_coins, 499);
    EXPECT_FALSE(system->HasUnlockedSkin(2));
    EXPECT_FALSE(SaveFileExists());
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(system->CanBuyAnySkin()) << "Ember Trail costs 300";

    Saved().m_coins = 500;
    EXPECT_TRUE(system->BuySkin(2, "skin_selection_buy"));
    EXPECT_EQ(Saved().m_coins, 0);
    EXPECT_EQ(Drain(), std::vector<std::string>{"unlocked 2 skin_selection_buy"});
    auto reloaded = Reloaded();
    EXPECT_EQ(reloaded.m_coins, 0) << "the payment rides on the unlock's save";
    EXPECT_TRUE(reloaded.m_unlockedGenericSkins->Contains(2));
    EXPECT_EQ(reloaded.m_equippedSwordSkinIndex, 1) << "the shop equips afterwards";

    // Owned, without a coin price, or outside the list: never for sale
    Saved().m_coins = 100000;
    for (int32_t refused : {2, 7, 5, -1, 10}) EXPECT_FALSE(system->BuySkin(refused, "skin_selection_buy")) << refused;
    EXPECT_EQ(Saved().m_coins, 100000);
}

TEST_F(SkinSystemTest, CanBuyAnySkinWantsAnAffordableSkinWithACoinPrice) {
    Start({Skin(kTrail, "Classic Trail"), Skin(kSword, "Katana"), Skin(kSword, "Dragon Fang", SkinFlags::None, 10),
           Skin(kSword, "Cleaver", SkinFlags::BuyWithCoins, 500)});
    Saved().m_coins = 499;
    EXPECT_FALSE(system->CanBuyAnySkin()) << "Dragon Fang is cheap but has no coin price";
    Saved().m_coins = 500;
    EXPECT_TRUE(system->CanBuyAnySkin());
    Own({3});
    EXPECT_FALSE(system->CanBuyAnySkin());
}

TEST_F(SkinSystemTest, AVideoSkinUnlocksAndIsEquippedOnItsLastVideo) {
    // Frost Blade needs 3 videos; Rainbow Trail is authored with 0, which counts as one
    system->AddRvWatchCount(6, "rv_skin_selection_watch_count");
    EXPECT_TRUE(system->HasUnlockedSkin(6));
    EXPECT_EQ(Saved().m_equippedTrailSkinIndex, 6);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"unlocked 6 rv_skin_selection_watch_count", "equipped 6"}));

    for (int watched = 1; watched <= 2; ++watched) {
        system->AddRvWatchCount(5, "rv_skin_selection_watch_count");
        EXPECT_EQ(m_manager->GetRVWatchCount(5), watched);
        EXPECT_FALSE(system->HasUnlockedSkin(5)) << watched << "/3";
        EXPECT_TRUE(Drain().empty());
    }
    EXPECT_EQ(Reloaded().m_skinRVWatchCounts.value()[5], 2) << "a watched video is kept on disk";

    system->AddRvWatchCount(5, "rv_skin_selection_watch_count");
    EXPECT_TRUE(system->HasUnlockedSkin(5));
    EXPECT_EQ(Drain(), (std::vector<std::string>{"unlocked 5 rv_skin_selection_watch_count", "equipped 5"}));
    auto reloaded = Reloaded();
    EXPECT_EQ(reloaded.m_equippedSwordSkinIndex, 5);
    EXPECT_EQ(reloaded.m_skinRVWatchCounts.value()[5], 3);
}

TEST_F(SkinSystemTest, RandomUnlockCandidatesSkipOwnedVideoAndNotYetReachedSkins) {
    // Swords: Cleaver (2), Scimitar (4, 7 levels), Frost Blade (5, video), Dragon Fang (7, 12
    // levels), Plasma Edge (9, video and 25 levels)
    struct Case {
        int32_t completed;
        std::vector<int32_t> swords;
    } cases[] = {{0, {2}}, {6, {2}}, {7, {2, 4}}, {12, {2, 4, 7}}, {100, {2, 4, 7}}};
    for (const Case& c : cases) {
        Saved().m_levelCount = c.completed;
        EXPECT_EQ(system->GetSkinsForRandomUnlock(kSword), c.swords) << c.completed << " levels";
    }
    Own({2});
    EXPECT_EQ(system->GetSkinsForRandomUnlock(kSword), (std::vector<int32_t>{4, 7}));
    EXPECT_EQ(system->GetSkinsForRandomUnlock(kTrail), (std::vector<int32_t>{3, 8}));

    Engine::Random::InitState(11);
    for (int draw = 0; draw < 20; ++draw) {
        int32_t drawn = system->GetRandomSwordSkinIndex();
        EXPECT_TRUE(drawn == 4 || drawn == 7) << drawn;
    }
    Own({4, 7});
    EXPECT_FALSE(system->HasSkinsToUnlockRandom(kSword));
    EXPECT_EQ(system->GetRandomSwordSkinIndex(), -1);
}

// Sword prices [100, 200, 400, 800] over four sword skins: the entry for the number owned, 0
// once every sword is owned. A list shorter than its kind's skins is a configuration error
TEST_F(SkinSystemTest, TheRandomPriceIsTheEntryForTheOwnedCountAndZeroPastTheEnd) {
    auto swords = [](int count) {
        std::vector<SkinData> skins{Skin(kTrail, "Classic Trail")};
        for (int i = 0; i < count; ++i) skins.push_back(Skin(kSword, "Sword " + std::to_string(i)));
        return skins;
    };
    Start(swords(4), {{50}, {100, 200, 400, 800}});
    EXPECT_EQ(system->GetCurrentUnlockRandomCost(kSword), 200) << "the first sword comes with a fresh record";
    Own({2, 3});
    EXPECT_EQ(system->GetCurrentUnlockRandomCost(kSword), 800);
    Saved().m_coins = 799;
    EXPECT_FALSE(system->IsAbleToUnlockRandom(kSword));
    Saved().m_coins = 800;
    EXPECT_TRUE(system->IsAbleToUnlockRandom(kSword));
    Own({4});
    EXPECT_EQ(system->GetCurrentUnlockRandomCost(kSword), 0);
    EXPECT_FALSE(system->IsAbleToUnlockRandom(kSword)) << "nothing left to draw";

    Start(swords(5), {{50}, {100, 200, 400, 800}});
    Own({2, 3, 4});
    Engine::AssertRecorder asserts;
    EXPECT_EQ(system->GetCurrentUnlockRandomCost(kSword), 0);
    EXPECT_TRUE(system->IsAbleToUnlockRandom(kSword)) << "the fifth sword is free";
    EXPECT_GE(asserts.Count(), 1);
    EXPECT_EQ(system->GetCurrentUnlockRandomCost(kTrail), 0) << "a trail owned, past the trail list's end";
}

TEST_F(SkinSystemTest, TheProgressBarCountsLevelsInStepsAndIsFullOnEveryStepsEnd) {
    struct Case {
        int32_t completed, step;
        float progress, previous;
    } cases[] = {{5, 5, 1.0f, 0.8f}, {6, 5, 0.2f, 0.0f},  {0, 5, 0.0f, 0.0f},        {1, 5, 0.2f, 0.0f},
                 {2, 5, 0.4f, 0.2f}, {10, 5, 1.0f, 0.8f}, {3, 3, 1.0f, 2.0f / 3.0f}, {4, 1, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        Saved().m_levelCount = c.completed;
        float progress = -1.0f, previous = -1.0f;
        system->GetNextSkinToUnlockViaProgress(progress, previous, c.step);
        EXPECT_FLOAT_EQ(progress, c.progress) << c.completed << " levels, step " << c.step;
        EXPECT_FLOAT_EQ(previous, c.previous) << c.completed << " levels, step " << c.step;
    }
}

// Earmarked: Scimitar (4) at 7 levels, Dragon Fang (7) and Shadow Trail (8) at 12, Plasma Edge
// (9) at 25. The nearest count not yet passed wins, the lower index on a tie
TEST_F(SkinSystemTest, TheProgressSkinIsTheNearestRequiredCountNotYetPassed) {
    struct Case {
        int32_t completed, skin;
    } cases[] = {{0, 4}, {7, 4}, {8, 7}, {12, 7}, {13, 9}, {25, 9}};
    for (const Case& c : cases) {
        Saved().m_levelCount = c.completed;
        float progress, previous;
        EXPECT_EQ(system->GetNextSkinToUnlockViaProgress(progress, previous), c.skin) << c.completed << " levels";
    }
    Saved().m_levelCount = 8;
    Own({7});
    float progress, previous;
    EXPECT_EQ(system->GetNextSkinToUnlockViaProgress(progress, previous), 8) << "an owned skin is passed over";
}

TEST_F(SkinSystemTest, ASkippedSkinIsOfferedAgainOnceNoRequiredCountIsLeft) {
    float progress, previous;
    Saved().m_levelCount = 5;
    m_manager->AddSkippedFromFullProgressSkin(4);  // declined Scimitar on a full bar
    EXPECT_EQ(system->GetNextSkinToUnlockViaProgress(progress, previous), 7) << "skipped: no longer a candidate";

    Own({7, 8, 9});
    EXPECT_EQ(system->GetNextSkinToUnlockViaProgress(progress, previous), 4) << "back as the fallback";

    // Bought in the shop since: the bar moves on to a random sword
    Own({4});
    Engine::Random::InitState(3);
    EXPECT_EQ(system->GetNextSkinToUnlockViaProgress(progress, previous), 2) << "Cleaver, the one random sword left";
    Own({2});
    EXPECT_EQ(system->GetNextSkinToUnlockViaProgress(progress, previous), -1);
}

TEST_F(SkinSystemTest, TheTrySkinIsTheOneAtTheSavedPositionWhileAnyIsStillUnowned) {
    SetTrySkins({"Scimitar", "Frost Blade", "No Such Blade", "Dragon Fang"});
    struct Case {
        int32_t position, skin;
    } cases[] = {{0, 4}, {1, 5}, {2, -1}, {3, 7}, {4, -1}, {-1, -1}};
    for (const Case& c : cases) {
        m_manager->SetTrySkinIndex(c.position);
        EXPECT_EQ(system->GetTrySkinIndexToAllSkins(), c.skin) << "position " << c.position;
        EXPECT_EQ(system->HasTrySkinToOffer(), c.skin >= 0) << "position " << c.position;
    }
    Own({4, 5, 7});
    m_manager->SetTrySkinIndex(0);
    EXPECT_FALSE(system->HasTrySkinToOffer()) << "a name that matches no skin is nothing left to try";

    // Unlocking the current try skin moves the rotation on to the next unowned one, as the
    // game manager does on SkinUnlockedEvent
    Start(ShopSkins());
    SetTrySkins({"Scimitar", "Frost Blade", "Dragon Fang"});
    system->UnlockSkin(4, "skin_selection_buy");
    m_manager->IncreaseOrResetTrySkinIndex();
    EXPECT_EQ(system->GetTrySkinIndexToAllSkins(), 5);
    system->UnlockSkin(7, "chest_room");
    system->UnlockSkin(5, "rv_skin_selection_watch_count");
    m_manager->IncreaseOrResetTrySkinIndex();
    EXPECT_EQ(system->GetTrySkinIndexToAllSkins(), 5) << "no other unowned try skin: the position stays";
    EXPECT_FALSE(system->HasTrySkinToOffer());

    // The trigger stays off once every skin of the rotation is owned, wherever the position is
    for (int32_t position : {0, 1, 2}) {
        m_manager->SetTrySkinIndex(position);
        EXPECT_FALSE(system->HasTrySkinToOffer()) << "position " << position;
    }
}

class PreviewParts : public Engine::Behaviour,
                     public Game::Skins::ISkinPreviewObject,
                     public Game::Skins::ISkinPreviewCamera {
public:
    void SetUseSelectedSkin(bool use) override { useSelectedSkin = use; }
    void SetEnableOnlyIfSkinUnlockUIIsActive(bool only) override { onlyWhileShopOpen = only; }
    bool useSelectedSkin = false;
    bool onlyWhileShopOpen = false;
};

TEST_F(SkinSystemTest, ThePreviewFollowsTheSelectionOnlyWithBothPartsSet) {
    auto* object = Engine::GameObject::Create("Preview")->AddComponent<PreviewParts>();
    auto* camera = Engine::GameObject::Create("PreviewCamera")->AddComponent<PreviewParts>();
    system->m_skinPreviewObject = object->GetGameObject();
    system->SetSkinPreviewToSelectedInUnlockUI();
    EXPECT_FALSE(object->useSelectedSkin);

    system->m_skinPreviewCamera = camera->GetGameObject();
    system->SetSkinPreviewToSelectedInUnlockUI();
    EXPECT_TRUE(object->useSelectedSkin);
    EXPECT_TRUE(camera->onlyWhileShopOpen);
}

// The scene authors the skin system's prices and level offset as template data
TEST_F(SkinSystemTest, ItsEditorFieldsComeFromATemplate) {
    fs::path assets = m_folder / "assets";
    fs::create_directories(assets / "skins");
    std::ofstream(assets / "skins" / "SkinSystem.json") << R"({"kind": "template", "root": {
        "name": "SkinSystem",
        "components": [{"type": "SkinSystem", "fields": {
            "m_skinPreviewObject": "Preview", "m_requiredLevelOffset": 1,
            "m_unlockRandomCostsPerCategory": [{"m_unlockRandomCosts": [300, 600]},
                                               {"m_unlockRandomCosts": [500, 1000, 2000]}]}}],
        "children": [{"name": "Preview"}]}})";
    Engine::Assets::SetRoot(assets.string());
    Game::Skins::RegisterSkinTypes();
    Engine::DataReport report;
    auto made = Engine::Assets::LoadTemplate("skins/SkinSystem", report);
    ASSERT_TRUE(made) << report.ToString();
    Engine::GameObject* placed = made->Instantiate(nullptr, &report);
    ASSERT_TRUE(placed) << report.ToString();
    auto* loaded = placed->GetComponent<SkinSystem>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_requiredLevelOffset, 1);
    ASSERT_EQ(loaded->m_unlockRandomCostsPerCategory.size(), 2u);
    EXPECT_EQ(loaded->m_unlockRandomCostsPerCategory[1].m_unlockRandomCosts, (std::vector<int>{500, 1000, 2000}));
    EXPECT_EQ(loaded->m_skinPreviewObject.Get(), placed->GetTransform()->Children().at(0)->GetGameObject());
}

}  // namespace
}  // namespace ProgressionTests
