/*
 * Drives the shop through its tiles, buttons and tabs and checks coins, owned and equipped skins,
 * events, sounds and the saved file. Most cases set the balance and the owned skins first, open
 * the shop, act, and then let frames pass for whatever takes time: closing, the staggered popups
 * and the random draw. Purchases are checked against the prices in the fixture's skin list and
 * per-kind price lists, so changing those numbers changes the expected balances here. The last
 * case replaces the small skin list and templates with the shipped ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigTypes.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/ShopFixture.h"
#include "ui/automation/UITree.h"
#include "ui/shop/HintSkinSelection.h"

namespace {

using Game::UI::Shop::ShopWindow;
using UITest::ShopFixture;

// The kinds are the m_category values of the test skins; the constants after them are positions in
// ShopTestSkins and have to follow it when the list changes.
constexpr int32_t kTrailKind = 0;
constexpr int32_t kSwordKind = 1;
constexpr int32_t kKatana = 1;
constexpr int32_t kCleaver = 2;
constexpr int32_t kScimitar = 4;
constexpr int32_t kFrostBlade = 5;
constexpr int32_t kPlasmaEdge = 6;
constexpr int32_t kEmberTrail = 3;

class ShopWindowTest : public ShopFixture {
protected:
    // Changes the balance in memory only. It reaches the file when something saves, which is why a
    // case that checks the disk relies on the purchase or an explicit Save.
    void SetCoins(int64_t coins) { save->Data().m_coins = coins; }
    // Adds the skin without payment and without equipping it.
    void Own(int32_t skin) { save->AddUnlockedSkinIndex(skin); }
    // Virtual seconds of frames
    void Seconds(float seconds) { Frames(int(seconds * 60.0f + 0.5f)); }
    std::optional<UI::Automation::UITreeEntry> FindButtonNamed(const std::string& name) {
        // The slash in front of the name makes the whole last part of the path match, so "Trail"
        // would not find "Ember Trail". Tiles are found by skin name, not by the template's name
        // Tile. The entry is copied out, because the list it came from ends with the loop.
        for (auto& entry : UI::Automation::CollectUITree())
            if (entry.window == "ShopWindow" && entry.isButton && entry.path.ends_with("/" + name)) return entry;
        return std::nullopt;
    }
    int Count(const std::vector<std::string>& lines, const std::string& line) {
        return int(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(ShopWindowTest, TheBootBuildsEveryTileOnceAndKeepsTheShopHidden) {
    // Init is called here and not through OpenShop so that the state between the preload and the
    // first opening can be checked.
    manager->Init(6, 3, 9, nullptr);
    shop = dynamic_cast<ShopWindow*>(manager->GetUIElement("ShopWindow"));
    ASSERT_NE(shop, nullptr);
    Frames();
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(skins->IsSkinUIActive());
    ASSERT_EQ(shop->Elements().size(), skinsConfig.SkinsData().size());
    for (int32_t i = 0; i < int32_t(shop->Elements().size()); ++i) {
        // Elements follow the skin list, not the grids: element 3 is Ember Trail and sits in the
        // Trails grid, between two swords in the list.
        EXPECT_EQ(Tile(i).SkinIndex, i);
        const char* grid = skinsConfig.SkinsData()[size_t(i)].m_category == kSwordKind ? "Swords" : "Trails";
        EXPECT_EQ(Tile(i).GetTransform()->Parent()->GetGameObject()->Name(), grid);
    }

    OpenShop();
    EXPECT_TRUE(skins->IsSkinUIActive());
    EXPECT_EQ(shop->CategoryIndex(), kSwordKind);
    EXPECT_TRUE(Tile(kCleaver).GetGameObject()->ActiveSelf());
    // Tiles of the other kind exist but are switched off, so changing tabs only has to toggle
    // them.
    EXPECT_FALSE(Tile(kEmberTrail).GetGameObject()->ActiveSelf());
    // Reopening builds nothing again
    Engine::GameObject* before = Tile(kCleaver).GetGameObject();
    shop->OnClickedClose();
    Frames(2);
    OpenShop();
    EXPECT_EQ(Tile(kCleaver).GetGameObject(), before);
}

TEST_F(ShopWindowTest, TooFewCoinsLeavesTheSkinLockedPlaysErrorAndKeepsTheShopOpen) {
    // One coin short of Cleaver's 500.
    SetCoins(499);
    OpenShop();
    // Discards events queued by opening the shop, so the empty list expected at the end speaks for
    // the click alone.
    Drained();
    Tile(kCleaver).Click();
    Frames();
    EXPECT_FALSE(skins->HasUnlockedSkin(kCleaver));
    EXPECT_EQ(save->Data().m_coins, 499);
    EXPECT_EQ(TileState(kCleaver), "Error");
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Shows(kCleaver, "Lock"));
    EXPECT_EQ(Drained(), std::vector<std::string>{});
}

TEST_F(ShopWindowTest, BuyingPaysUnlocksEquipsAnnouncesAndClosesTheShop) {
    SetCoins(1200);
    OpenShop();
    Drained();
    Tile(kCleaver).Click();
    // 1200 less 500. No frame has run since the click, so payment, unlock and equip have to happen
    // within the click itself; only hiding the window may take the frames below.
    EXPECT_EQ(save->Data().m_coins, 700);
    EXPECT_TRUE(skins->HasUnlockedSkin(kCleaver));
    EXPECT_EQ(save->GetEquippedSkin(kSwordKind), kCleaver);
    EXPECT_EQ(Drained(), (std::vector<std::string>{"unlocked 2 skin_selection_buy", "equipped 2"}));
    Frames(2);
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(skins->IsSkinUIActive());
    auto onDisk = SavedOnDisk();
    EXPECT_EQ(onDisk.m_coins, 700);
    EXPECT_TRUE(onDisk.m_unlockedGenericSkins->Contains(kCleaver));
}

TEST_F(ShopWindowTest, AnOwnedSkinIsEquippedInPlaceAndTheEquippedOneClosesTheShop) {
    Own(kScimitar);
    OpenShop();
    // Scimitar is owned but Katana is equipped, so this first click equips and leaves the shop
    // open. The second click finds Scimitar equipped and closes it.
    Tile(kScimitar).Click();
    Frames();
    EXPECT_EQ(save->GetEquippedSkin(kSwordKind), kScimitar);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Shows(kScimitar, "Equipped"));
    EXPECT_FALSE(Shows(kKatana, "Equipped"));
    EXPECT_EQ(skins->SelectedSkinIndex(), kScimitar);

    Tile(kScimitar).Click();
    // No frame has passed since the click, so the window may be either on its way out or already
    // hidden.
    EXPECT_TRUE(shop->IsClosing || !shop->GetGameObject()->ActiveSelf());
    // The back key closes it too
    OpenShop();
    pointer.Back();
    Frames(2);
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
}

TEST_F(ShopWindowTest, TheRandomUnlockWithOneCandidateHopsThreeTimesOverOneAndAHalfSeconds) {
    Own(kScimitar);  // Cleaver is the only sword left to draw
    // Katana and Scimitar are owned, so the price is entry 2 of 100, 200, 400. The balance covers
    // it exactly and must end at zero.
    SetCoins(400);   // the third sword's price
    OpenShop();
    EXPECT_EQ(skins->GetSkinsForRandomUnlock(kSwordKind), std::vector<int32_t>{kCleaver});
    Drained();
    sounds.clear();
    shop->OnClickedUnlockRandom();
    EXPECT_TRUE(shop->IsUnlockRunning());
    // The coins alone do not decide this: a running draw also blocks another one.
    EXPECT_FALSE(shop->IsAbleToUnlockRandom(kSwordKind));
    EXPECT_TRUE(shop->Highlight()->GetGameObject()->ActiveSelf());
    // The highlight is made a child of the tile it marks, so its parent tells which tile is lit.
    EXPECT_EQ(shop->Highlight()->GetTransform()->Parent(), Tile(kCleaver).GetTransform());
    // Closing waits for the draw
    shop->OnClickedClose();
    // 1.4 seconds are 84 frames, just before the end of the draw. The 0.15 seconds that follow add
    // 9 frames and reach 1.55 seconds, just past it.
    Seconds(1.4f);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(skins->HasUnlockedSkin(kCleaver));
    Seconds(0.15f);
    EXPECT_TRUE(skins->HasUnlockedSkin(kCleaver));
    EXPECT_EQ(save->GetEquippedSkin(kSwordKind), kCleaver);
    EXPECT_EQ(save->Data().m_coins, 0);
    EXPECT_FALSE(shop->IsUnlockRunning());
    EXPECT_FALSE(shop->Highlight()->GetGameObject()->ActiveSelf());
    // One tick for each hop and a single unlock sound at the end, in that order.
    EXPECT_EQ(sounds, (std::vector<std::string>{"skin_unlock_random_tick", "skin_unlock_random_tick",
                                                "skin_unlock_random_tick", "skin_unlock"}));
    EXPECT_EQ(Drained(), (std::vector<std::string>{"unlocked 2 skin_selection_unlock_random", "equipped 2"}));
}

TEST_F(ShopWindowTest, TheWinnerIsNeverTheTileHighlightedJustBefore) {
    SetCoins(100000);
    OpenShop();
    sounds.clear();
    std::vector<int32_t> hops;
    shop->OnClickedUnlockRandom();
    // Looks at the highlight once per frame until the draw ends. The parent's element is used
    // unchecked, so the highlight has to sit on a tile for as long as the draw runs.
    while (shop->IsUnlockRunning()) {
        Engine::Transform* on = shop->Highlight()->GetTransform()->Parent();
        int32_t skin = on->GetGameObject()->GetComponent<Game::UI::Shop::UISkinElement>()->SkinIndex;
        // A tile is noted only when it differs from the last one noted. Landing on Cleaver twice
        // in a row would count as one hop here but two ticks in the sounds, so the two totals
        // would no longer both be ten.
        if (hops.empty() || hops.back() != skin) hops.push_back(skin);
        Frames();
    }
    // Every hop lands on another tile than the one before: ten hops, ten moves
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "skin_unlock_random_tick"), 10);
    ASSERT_EQ(hops.size(), 10u);
    int32_t winner = save->GetEquippedSkin(kSwordKind);
    // Only the swords sold for coins can be drawn; the two video swords are not candidates.
    EXPECT_TRUE(winner == kCleaver || winner == kScimitar);
    EXPECT_EQ(hops.back(), winner);
}

TEST_F(ShopWindowTest, PricesPastTheEndOfTheListShowZeroAndUnlockForFree) {
    Engine::AssertRecorder asserts;  // a price list shorter than its kind's skins is a data fault
    // Katana is owned, so the price wanted is entry 1 of a list that holds only entry 0. The price
    // then counts as 0, which a balance of 0 covers.
    skins->m_unlockRandomCostsPerCategory[kSwordKind].m_unlockRandomCosts = {100};
    SetCoins(0);
    OpenShop();
    auto* cost = shop->GetTransform()->Find("Random/Cost")->GetGameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(cost->GetText(), "0");
    EXPECT_TRUE(shop->IsAbleToUnlockRandom(kSwordKind));
    shop->OnClickedUnlockRandom();
    // 240 frames, enough for the draw to be over before its winner is read.
    Seconds(4.0f);
    int32_t winner = save->GetEquippedSkin(kSwordKind);
    EXPECT_TRUE(winner == kCleaver || winner == kScimitar);
    EXPECT_TRUE(skins->HasUnlockedSkin(winner));
    EXPECT_EQ(save->Data().m_coins, 0);
    EXPECT_GT(asserts.Count(), 0);
}

TEST_F(ShopWindowTest, TabsAndReopeningStartThePopupTriggersOver) {
    OpenShop();
    // Tiles pop one after another, so it takes several frames until all five swords have received
    // the trigger.
    Frames(10);
    for (int32_t skin : skins->GetTotalSkinIndices(kSwordKind)) EXPECT_EQ(TileState(skin), "Popup") << skin;
    // A tile on the tab that was not opened gets no trigger.
    EXPECT_EQ(TileState(kEmberTrail), "Idle");

    shop->SelectCategory(kTrailKind);
    Frames();
    EXPECT_TRUE(Tile(kEmberTrail).GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Tile(kCleaver).GetGameObject()->ActiveSelf());
    Frames(10);
    for (int32_t skin : skins->GetTotalSkinIndices(kTrailKind)) EXPECT_EQ(TileState(skin), "Popup") << skin;

    shop->OnClickedClose();
    Frames(2);
    OpenShop();
    // The trail tab again, from its first tile: the last one has not popped yet
    EXPECT_EQ(shop->CategoryIndex(), kTrailKind);
    // Rose Trail, the last trail, read Popup before the shop was closed. Idle here shows that its
    // animator was started over and that the triggers run from the first tile again. The tab
    // chosen before closing is kept in place of the start index.
    EXPECT_EQ(TileState(skins->GetTotalSkinIndices(kTrailKind).back()), "Idle");
    Frames(10);
    for (int32_t skin : skins->GetTotalSkinIndices(kTrailKind)) EXPECT_EQ(TileState(skin), "Popup") << skin;
}

TEST_F(ShopWindowTest, EachTileStateShowsItsGroups) {
    // With 600 coins Cleaver at 500 is affordable and Scimitar at 750 is not. With a level count
    // of 3 Plasma Edge, which asks for 25, shows its level and not its videos, while Frost Blade
    // asks for no level and shows its video group.
    SetCoins(600);
    save->Data().m_levelCount = 3;
    OpenShop();
    struct Case {
        int32_t skin;
        bool lock, owned, equipped, buy, video, level;
    };
    const Case cases[] = {
        {kKatana, false, true, true, false, false, false},      // owned and equipped
        {kCleaver, true, false, false, true, false, false},     // buyable
        {kScimitar, true, false, false, true, false, false},    // too expensive (faded, red price)
        {kFrostBlade, true, false, false, false, true, false},  // video skin
        {kPlasmaEdge, true, false, false, false, false, true},  // video skin above the player's level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(skinsConfig.SkinsData()[size_t(c.skin)].m_name);
        EXPECT_EQ(Shows(c.skin, "Lock"), c.lock);
        EXPECT_EQ(Shows(c.skin, "Owned"), c.owned);
        EXPECT_EQ(Shows(c.skin, "Equipped"), c.equipped);
        EXPECT_EQ(Shows(c.skin, "Buy"), c.buy);
        EXPECT_EQ(Shows(c.skin, "Video"), c.video);
        EXPECT_EQ(Shows(c.skin, "Level"), c.level);
    }
    // Reads the CanvasGroup on Buy. Alpha is 1 for a price the balance covers and 0.3 for one it
    // does not.
    auto group = [&](int32_t skin) {
        return Tile(skin).GetTransform()->Find("Buy")->GetGameObject()->GetComponent<Engine::CanvasGroup>();
    };
    auto text = [&](int32_t skin, const char* path) {
        return Tile(skin).GetTransform()->Find(path)->GetGameObject()->GetComponent<Engine::Text>();
    };
    EXPECT_FLOAT_EQ(group(kCleaver)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(group(kScimitar)->Alpha(), 0.3f);
    EXPECT_EQ(text(kScimitar, "Buy/Cost")->GetColor(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(text(kScimitar, "Buy/Cost")->GetText(), "750");
    // Videos watched so far out of the three that Frost Blade asks for.
    EXPECT_EQ(text(kFrostBlade, "Video/Count")->GetText(), "0/3");
    EXPECT_EQ(text(kPlasmaEdge, "Level/Text")->GetText(), "等级 25");
    EXPECT_EQ(text(kCleaver, "Name")->GetText(), "Cleaver");
    EXPECT_FALSE(text(kKatana, "Buy/Cost")->GetGameObject()->ActiveSelf());  // no price
    auto* gift = shop->GetTransform()->Find("Gift/Amount")->GetGameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(gift->GetText(), "+200");
}

// Whatever lands in one frame, the balance never goes below zero and no skin is paid twice
TEST_F(ShopWindowTest, BuyingDrawingAndDoubleClicksInOneFrameNeverPayTwice) {
    struct Case {
        const char* name;
        std::vector<char> clicks;  // 'r' random, 'c' Cleaver
    };
    const Case cases[] = {
        {"draw, then buy twice", {'r', 'c', 'c', 'r'}},
        {"buy twice, then draw", {'c', 'c', 'r', 'r'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 600 coins pay for Cleaver at 500 or a draw at 200, but not both. They would cover two
        // draws, 200 and then 400, so a second draw slipping through would show up as a second
        // unlock.
        SetCoins(600);
        // The save carries over from one round to the next, so each round goes back to the two
        // free skins with Katana equipped. Otherwise Cleaver could already be owned when the
        // second order of clicks starts.
        save->GetUnlockSkinIndices().Clear();
        Own(0);
        Own(kKatana);
        save->SetEquippedSkin(kKatana);
        save->Save();
        OpenShop();
        Drained();
        // No frames run between the clicks, so each one meets the state the previous one left
        // behind.
        for (char click : c.clicks) {
            if (click == 'r') shop->OnClickedUnlockRandom();
            else Tile(kCleaver).Click();
        }
        Seconds(4.0f);
        auto lines = Drained();
        auto onDisk = SavedOnDisk();
        EXPECT_GE(onDisk.m_coins, 0);
        int unlocks = 0;
        // A line counts when it begins with "unlocked"; the comparison adds 1 or 0.
        for (const auto& line : lines) unlocks += line.rfind("unlocked", 0) == 0;
        EXPECT_EQ(unlocks, 1);
        // One purchase: Cleaver's 500, or the draw's 200
        EXPECT_TRUE(onDisk.m_coins == 100 || onDisk.m_coins == 400) << onDisk.m_coins;
        // Sorting puts equal indices side by side, so finding no equal neighbours means no skin
        // was saved twice. The three expected are the two free skins and the one just bought or
        // drawn.
        std::vector<int32_t> owned(onDisk.m_unlockedGenericSkins->begin(), onDisk.m_unlockedGenericSkins->end());
        std::sort(owned.begin(), owned.end());
        EXPECT_EQ(std::adjacent_find(owned.begin(), owned.end()), owned.end());
        EXPECT_EQ(owned.size(), 3u);
        // A purchase closes the shop by itself, so it is closed here only when it is still open,
        // to let the next round start from a hidden window.
        if (shop->GetGameObject()->ActiveSelf()) {
            shop->OnClickedClose();
            Frames(2);
        }
    }
}

TEST_F(ShopWindowTest, AWatchedGiftVideoPaysItsCoinsAndAnUnwatchedOneNothing) {
    SetCoins(50);
    OpenShop();
    auto* gift = shop->GetTransform()->Find("Gift")->GetGameObject()->GetComponent<UITest::TestRewardedButton>();
    // Calling an empty std::function throws, so the case stops here if the shop never handed over
    // its callback.
    ASSERT_TRUE(gift && gift->onClosed);
    EXPECT_EQ(gift->creates, 1);
    gift->onClosed(false);
    EXPECT_EQ(save->Data().m_coins, 50);
    gift->onClosed(true);
    // 50 plus the 200 that the gift button shows as its amount. The file is read as well, so the
    // reward has to be saved at once.
    EXPECT_EQ(save->Data().m_coins, 250);
    EXPECT_EQ(SavedOnDisk().m_coins, 250);
}

TEST_F(ShopWindowTest, TheHintShowsWhenSomethingCanBeBought) {
    Engine::GameObject* button = Engine::GameObject::Create("ShopButton");
    Engine::GameObject* badge = Engine::GameObject::Create("Hint", button->GetTransform());
    auto* hint = button->AddComponent<Game::UI::Shop::HintSkinSelection>();
    // Set before the first frame, so the hint has its badge when it first checks. The shop is
    // preloaded below but never opened, because the hint has to work from the lobby.
    hint->m_objToEnable = badge;
    manager->Init(6, 3, 9, nullptr);
    struct Case {
        int64_t coins;
        bool shown;
    };
    // Cheapest coin skin 300, the next sword drawn at random 200
    for (Case c : {Case{0, false}, Case{199, false}, Case{200, true}, Case{300, true}}) {
        SetCoins(c.coins);
        Frames();
        EXPECT_EQ(badge->ActiveSelf(), c.shown) << c.coins;
    }
}

}  // namespace

// The pointer lands on the tile the interface shows where it taps, wherever the grid put it
TEST_F(ShopWindowTest, ATapOnATileAsShownReachesThatTile) {
    Own(kScimitar);
    OpenShop();
    // Lets the popups run before the positions are read.
    Frames(30);
    // The order matters: Katana starts out equipped, and a click on the equipped skin closes the
    // shop. Taking Scimitar first makes Katana an ordinary owned skin again by the time it is
    // tapped.
    for (int32_t skin : {kScimitar, kKatana}) {
        auto entry = FindButtonNamed(skinsConfig.SkinsData()[size_t(skin)].m_name);
        ASSERT_TRUE(entry) << skin;
        Tap(entry->PointerPosition(1920));
        Frames();
        EXPECT_EQ(skins->SelectedSkinIndex(), skin);
    }
}

// The shipped shop on the shipped skins: a tile per skin, and a tap on a tile where the UI
// tree shows it buys that skin
TEST_F(ShopWindowTest, TheShippedShopBuysTheTileTapped) {
    // The config types have to be known before LoadConfig can build one from its file.
    Data::Configs::RegisterConfigTypes();
    Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
    Engine::DataReport report;
    auto shipped = Engine::Assets::LoadConfig<Data::Configs::SkinsDataConfig>("config/SkinsDataConfig", report);
    ASSERT_TRUE(shipped) << report.ToString();
    skinsConfig = *shipped;
    skinsConfig.Init();
    // SetUp linked the skin system to the manager that this assignment destroys, so Create and
    // SetSkinSystem are called again to join it to the new one and the shipped list.
    save = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skinsConfig);
    skins->Create(*save, *save, skinsConfig, trySkins, nullptr);
    save->SetSkinSystem(skins);
    save->Create();
    // The folder is the one SetUp already used with the small skin list, so the data is reset
    // before it is loaded for the shipped list.
    save->ResetSaveData();
    save->Load();
    // Longer lists for the larger skin set, again trails first and swords second, because a price
    // past the end of its list counts as 0 and raises an assert.
    skins->m_unlockRandomCostsPerCategory = {{{250, 500, 750, 1000, 1500, 2000, 3000, 4000, 5000, 6500}},
                                             {{500, 1000, 1500, 2000, 3000, 4000, 5000, 6500, 8000, 10000, 12500, 15000,
                                               18000, 21000}}};
    auto prefabs = std::make_shared<Data::Configs::UIPrefabsConfig>();
    prefabs->ShopWindow = {"ui/ShopWindow"};
    // Has to come before the first OpenShop, which builds the window from whatever template is set
    // here.
    manager->services.prefabs = prefabs;
    SetCoins(600);
    OpenShop();
    ASSERT_EQ(shop->Elements().size(), skinsConfig.SkinsData().size());
    Frames(30);
    // Looked up by name, since kCleaver is a position in the small test list and need not hold for
    // the shipped one.
    int32_t cleaver = skinsConfig.GetSkinIndexByName("Cleaver");
    auto entry = FindButtonNamed("Cleaver");
    ASSERT_TRUE(entry);
    Tap(entry->PointerPosition(1920));
    Frames();
    EXPECT_TRUE(skins->HasUnlockedSkin(cleaver));
    EXPECT_EQ(save->GetEquippedSkin(kSwordKind), cleaver);
    // 600 less Cleaver's shipped price of 500.
    EXPECT_EQ(save->Data().m_coins, 100);
}
