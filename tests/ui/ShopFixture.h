/*
 * Builds a shop window from JSON templates around a save manager and a skin system that work on
 * one skin list, and records what the shop sends out: bus events, sound ids and the video button's
 * callback. SetUp links the managers and writes the templates, but the window itself appears only
 * when OpenShop first runs the UI manager's Init; later calls just activate it again. Cases then
 * act on tiles, run frames, and read results from the tiles, from Drained or from SavedOnDisk. The
 * data path, asset root, event bus and services are reached through static calls, so TearDown has
 * to undo what SetUp put there.
 */
#pragma once

// The shop on the window tests' canvas: a real save-data manager on a scratch data folder, the
// skin system created on it the way the game manager does, and small shop and tile templates
// with the object groups, texts and animator triggers of the shipped ones
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/events/ProgressionEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinSystem.h"
#include "tests/support/GameReset.h"
#include "tests/ui/UIFixture.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/shop/ShopWindow.h"
#include "ui/shop/UISkinElement.h"

namespace UITest {

using Data::Enums::SkinFlags;
using Data::Serializables::SkinData;

// The defaults describe a free skin with no flags and no level demand, so a caller names only what
// differs. Plasma Edge passes WatchRV, 0, 25, 5: no coin price, 25 completed levels and five
// videos.
inline SkinData ShopSkin(int32_t kind, std::string name, SkinFlags flags = SkinFlags::None, int64_t cost = 0,
                         int32_t required = 0, int32_t videos = 0) {
    SkinData skin;
    skin.m_category = kind;
    skin.m_flags = flags;
    skin.m_name = std::move(name);
    skin.m_costCoins = cost;
    skin.m_requiredCompletedLevelCount = required;
    skin.m_rvWatchCount = videos;
    return skin;
}

// Free trail and sword first, coin skins, a video skin, a skin a level count earmarks
inline std::vector<SkinData> ShopTestSkins() {
    // A skin's position here is its index in the save data, the events and the tiles, so inserting
    // an entry shifts the indices the cases use. The kinds are interleaved: trails are 0, 3 and 7,
    // swords 1, 2, 4, 5 and 6, which means an index is not a position within a kind.
    return {
        ShopSkin(0, "Classic Trail"),                              // 0
        ShopSkin(1, "Katana"),                                     // 1
        ShopSkin(1, "Cleaver", SkinFlags::BuyWithCoins, 500),      // 2
        ShopSkin(0, "Ember Trail", SkinFlags::BuyWithCoins, 300),  // 3
        ShopSkin(1, "Scimitar", SkinFlags::BuyWithCoins, 750),     // 4
        ShopSkin(1, "Frost Blade", SkinFlags::WatchRV, 0, 0, 3),   // 5
        ShopSkin(1, "Plasma Edge", SkinFlags::WatchRV, 0, 25, 5),  // 6
        ShopSkin(0, "Rose Trail", SkinFlags::BuyWithCoins, 900),   // 7
    };
}

// The coin gift's video button: keeps what the shop asked it to call
class TestRewardedButton : public Engine::Behaviour, public Helpers::IRewardedAdButton {
public:
    // Stays empty until the shop calls Create. A case plays the end of a video by calling it with
    // true for watched or false for not watched.
    std::function<void(bool)> onClosed;
    int creates = 0;
    Helpers::RewardedAdButtonCreateType GetCreateType() const override {
        return Helpers::RewardedAdButtonCreateType::ClickedClosedWithResult;
    }
    // Only the closing callback is kept, matching the type reported by GetCreateType; the first
    // callback is dropped. A second Create replaces the stored callback, and the counter is what
    // reveals it.
    void Create(std::function<void()>, std::function<void(bool)> closed) override {
        ++creates;
        onClosed = std::move(closed);
    }
    void SetInteractable(bool) override {}
    static void Describe(Engine::FieldList<TestRewardedButton>&) {}
};

// Turns the two skin events into plain lines that a case can compare as a list, order included.
// Buying skin 2 gives "unlocked 2 skin_selection_buy" and then "equipped 2". The id is checked
// before As is used, and an event with another id leaves no line.
class BusLog : public Helpers::IEventListener {
public:
    void OnEvent(const BaseEvents::BaseEvent& e) override {
        if (e.id == BaseEvents::SkinUnlockedEvent::ID) {
            const auto& unlocked = e.As<BaseEvents::SkinUnlockedEvent>();
            lines.push_back("unlocked " + std::to_string(unlocked.skinIndex) + " " + unlocked.unlockSource);
        } else if (e.id == BaseEvents::SkinEquippedEvent::ID) {
            lines.push_back("equipped " + std::to_string(e.As<BaseEvents::SkinEquippedEvent>().skinIndex));
        }
    }
    std::vector<std::string> lines;
};

// The three keys are the shape shared by the window, the tile and their children. In the braces
// passed in, a list made up solely of key and value pairs becomes a JSON object and any other list
// an array, which is why a lone component is written with doubled braces.
inline Json Obj(const std::string& name, Json components, Json children = Json::array()) {
    return {{"name", name}, {"components", components}, {"children", children}};
}

inline Json TextObj(const std::string& name) {
    return Obj(name, {Rect({0.5, 0.5}, {0.5, 0.5}, {200, 60}), {{"type", "Text"}}});
}

inline Json Group(const std::string& name, Json children = Json::array()) {
    return Obj(name, {Rect({0, 0}, {1, 1}, {0, 0})}, children);
}

// The paths in the fields are relative to the tile, so "Buy/Cost" needs a child Buy with a child
// Cost. Renaming a group means changing its path here, the child list below and the names the
// cases pass to Shows.
inline Json TileTemplate() {
    Json element = {{"m_button", ""},
                    {"m_lockObjs", {"Lock"}},
                    {"m_unlockedObjs", {"Owned"}},
                    {"m_equippedObjs", {"Equipped"}},
                    {"m_buyObjs", {"Buy"}},
                    {"m_adObjs", {"Video"}},
                    {"m_levelRequiredObjs", {"Level"}},
                    {"m_textCostCoins", "Buy/Cost"},
                    {"m_textLevelRequired", "Level/Text"},
                    {"m_textRVWatchCount", "Video/Count"},
                    {"m_textSkinName", "Name"},
                    {"m_buyCanvasGroup", "Buy"}};
    // Built apart from the other groups because it also carries a CanvasGroup, whose alpha fades
    // the price of a skin the player cannot afford.
    Json buy = Obj("Buy", {Rect({0, 0}, {1, 1}, {0, 0}), {{"type", "CanvasGroup"}}}, {TextObj("Cost")});
    return Obj("Tile",
               {Rect({0.5, 0.5}, {0.5, 0.5}, {240, 260}),
                {{"type", "Image"}},
                {{"type", "Button"}, {"fields", {{"targetGraphic", ""}}}},
                {{"type", "Animator"},
                 {"fields", {{"controller", "ui/test/TileAnim"}, {"updateMode", "UnscaledTime"}}}},
                {{"type", "UISkinElement"}, {"fields", element}}},
               {Group("Lock"), Group("Owned"), Group("Equipped"), buy, Group("Video", {TextObj("Count")}),
                Group("Level", {TextObj("Text")}), TextObj("Name")});
}

// "popup" and "error" each lead to a state of their own that holds, so a case reads which
// trigger a tile got last
inline Json TileAnimator() {
    // The clip has no curves and loops, so a state using it moves nothing and never ends by
    // itself. Transitions take zero time and go from Idle to Popup or Error and from Popup to
    // Error. Error has no way out, so a popup that follows an error still reads as Error.
    Json clip = {{"name", "Hold"}, {"loop", true}, {"curves", Json::array()}};
    return {{"kind", "config"},
            {"type", "AnimatorController"},
            {"fields",
             {{"parameters", {{{"name", "popup"}, {"type", "Trigger"}}, {{"name", "error"}, {"type", "Trigger"}}}},
              {"clips", {clip}},
              {"layers",
               {{{"name", "Base Layer"},
                 {"defaultState", "Idle"},
                 {"states",
                  {{{"name", "Idle"},
                    {"clip", "Hold"},
                    {"transitions",
                     {{{"to", "Popup"}, {"duration", 0}, {"conditions", {{{"parameter", "popup"}, {"mode", "If"}}}}},
                      {{"to", "Error"}, {"duration", 0}, {"conditions", {{{"parameter", "error"}, {"mode", "If"}}}}}}}},
                   {{"name", "Popup"},
                    {"clip", "Hold"},
                    {"transitions",
                     {{{"to", "Error"}, {"duration", 0}, {"conditions", {{{"parameter", "error"}, {"mode", "If"}}}}}}}},
                   {{"name", "Error"}, {"clip", "Hold"}}}}}}}}}};
}

// `path` is the button's own path from the window's root
inline Json ButtonObj(const std::string& name, const std::string& path, Json anchored, Json children = Json::array()) {
    return Obj(name,
               {Rect({0.5, 0.5}, {0.5, 0.5}, {200, 100}, anchored),
                {{"type", "Image"}},
                {{"type", "Button"}, {"fields", {{"targetGraphic", path}}}}},
               children);
}

inline Json ShopTemplate() {
    // Makes one tab entry from the two object names. For "Swords" it yields the button
    // Tabs/Swords, the label Tabs/Swords/Label and the parent Grids/Swords, and both tabs share
    // the same tile template.
    auto category = [](const std::string& tab, const std::string& grid) {
        return Json{{"button", "Tabs/" + tab},
                    {"headerText", "Tabs/" + tab + "/Label"},
                    {"elementPrefab", "ui/test/Tile"},
                    {"elementsParent", "Grids/" + grid}};
    };
    // The order of the categories has to match the skins' m_category values, trails 0 and swords
    // 1. The start index 1 therefore opens the shop on the swords.
    Json fields = {{"m_categories", {category("Trails", "Trails"), category("Swords", "Swords")}},
                   {"m_buttonClose", "Close"},
                   {"m_buttonUnlockRandom", "Random"},
                   {"m_textUnlockRandomCost", "Random/Cost"},
                   {"m_buttonRVGetCoins", "Gift"},
                   {"m_textRVGetCoinsAmount", "Gift/Amount"},
                   {"m_highlight", "Highlight"},
                   {"m_startCategoryIndex", 1}};
    Json gridLayout = {{"type", "UIGridLayout"}};
    Json tabs = Group("Tabs", {ButtonObj("Trails", "Tabs/Trails", {-150, 800}, {TextObj("Label")}),
                               ButtonObj("Swords", "Tabs/Swords", {150, 800}, {TextObj("Label")})});
    Json grids = Group("Grids", {Obj("Trails", {Rect({0, 0}, {1, 1}, {-40, -600}), gridLayout}),
                                 Obj("Swords", {Rect({0, 0}, {1, 1}, {-40, -600}), gridLayout})});
    Json highlight = Obj("Highlight", {Rect({0.5, 0.5}, {0.5, 0.5}, {250, 270}), {{"type", "Image"}}});
    Json random = ButtonObj("Random", "Random", {-200, -800}, {TextObj("Cost")});
    Json gift = ButtonObj("Gift", "Gift", {200, -800}, {TextObj("Amount")});
    // ButtonObj gives the rect, image and button only, so the rewarded button is appended here, on
    // the same object that m_buttonRVGetCoins points to.
    gift["components"].push_back({{"type", "TestRewardedButton"}});
    return Obj("ShopWindow", {StretchRect(), {{"type", "Image"}}, {{"type", "ShopWindow"}, {"fields", fields}}},
               {tabs, grids, ButtonObj("Close", "Close", {450, 880}), random, gift, highlight});
}

class ShopFixture : public UIFixture {
protected:
    void SetUp() override {
        // The base comes first because the rest uses what it provides, such as the UI manager and
        // the scratch asset root.
        UIFixture::SetUp();
        dataFolder = TestSupport::FreshScratchFolder("shop-data-");
        Engine::Application::SetPersistentDataPath(dataFolder.string());
        // Each id added here needs its own RemoveListener in TearDown.
        for (uint32_t id : {BaseEvents::SkinUnlockedEvent::ID, BaseEvents::SkinEquippedEvent::ID})
            Helpers::EventManager::AddListener(&bus, id);
        skinsConfig.androidSkinsData = ShopTestSkins();
        skinsConfig.Init();
        // The save manager and the skin system need each other. The manager is made first, handed
        // to the skin system's Create, and given the skin system through SetSkinSystem before its
        // own Create and Load run.
        save = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skinsConfig);
        Engine::GameObject* holder = Engine::GameObject::Create("SkinSystem");
        skins = holder->AddComponent<Game::Skins::SkinSystem>();
        // One price list per kind, in m_category order. The entry used is the number of skins of
        // that kind already owned: with only Katana owned the next sword costs 200, with two
        // swords owned 400.
        skins->m_unlockRandomCostsPerCategory = {{{100, 200, 400, 800}}, {{100, 200, 400, 800, 1600, 3200}}};
        skins->Create(*save, *save, skinsConfig, trySkins, nullptr);
        save->SetSkinSystem(skins);
        save->Create();
        save->Load();
        // The ids arrive as string views, so they are copied into strings that stay valid after
        // the call.
        Game::Managers::Services::Current().playSound = [this](std::string_view id) { sounds.emplace_back(id); };

        // The shop template names this component by string, so the type has to be registered
        // before the window is built from it.
        Engine::TypeRegistry::RegisterComponent<TestRewardedButton>("TestRewardedButton");
        WriteTemplate("ui/test/Tile", TileTemplate());
        {
            // An ofstream creates the file but not its folder, so ui/test has to exist by now. The
            // stream is a temporary that closes at the end of this statement, which puts the whole
            // text on disk before the root is set again.
            std::ofstream(root / "ui/test/TileAnim.json") << TileAnimator().dump(1);
            Engine::Assets::SetRoot(root.string());
        }
        WriteTemplate("ui/test/Shop", ShopTemplate());
        // The window is looked up through this config, so a case can swap in another one as long
        // as it does so before its first OpenShop.
        auto prefabs = std::make_shared<Data::Configs::UIPrefabsConfig>();
        prefabs->ShopWindow = {"ui/test/Shop"};
        manager->services.prefabs = prefabs;
    }

    void TearDown() override {
        // The bus was given a pointer to a member of this fixture, which must not stay registered
        // once the fixture is gone.
        Helpers::EventManager::RemoveListener(&bus, BaseEvents::SkinUnlockedEvent::ID);
        Helpers::EventManager::RemoveListener(&bus, BaseEvents::SkinEquippedEvent::ID);
        UIFixture::TearDown();
        TestSupport::ResetGameState();
        Engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(dataFolder);
    }

    // The boot's preload, then the lobby's shop button
    Game::UI::Shop::ShopWindow* OpenShop() {
        // Init runs once per fixture. A case that has already called it and set shop, to look at
        // the window before it opens, goes straight to the activation below.
        if (!shop) {
            manager->Init(6, 3, 9, nullptr);
            shop = dynamic_cast<Game::UI::Shop::ShopWindow*>(manager->GetUIElement("ShopWindow"));
        }
        if (!shop) return nullptr;
        manager->ActivateUniqueUIElement(*manager->WindowTemplate(&Data::Configs::UIPrefabsConfig::ShopWindow,
                                                                  "ShopWindow"),
                                         Helpers::UILifeTime::Permanent, false, 3);
        shop->Enable();
        Frames();
        return shop;
    }

    bool IsOpen() const { return shop && shop->GetGameObject()->ActiveSelf() && !shop->IsClosing; }

    // Needs the window to exist and the skin to have a tile, since the result is dereferenced
    // unchecked.
    Game::UI::Shop::UISkinElement& Tile(int32_t skin) { return *shop->ElementOf(skin); }

    // Reads the group's own switch, not whether it can be seen: a tile on the hidden tab still
    // reports its groups. A name that is not found reads as false, so a misspelled group looks
    // like a hidden one.
    bool Shows(int32_t skin, const std::string& group) {
        Engine::Transform* found = Tile(skin).GetTransform()->Find(group);
        return found && found->GetGameObject()->ActiveSelf();
    }

    std::string TileState(int32_t skin) {
        auto* animator = Tile(skin).GetComponent<Engine::Animator>();
        for (const char* state : {"Idle", "Popup", "Error"})
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(state)) return state;
        return "?";
    }

    // The queued events delivered, and what they said
    std::vector<std::string> Drained() {
        // Bus events are queued, so they are pushed through before the log is read. The log is
        // emptied afterwards, which lets a case call this once to discard what opening the shop
        // caused and again to get only what its own action caused.
        Helpers::EventManager::Process(1e9f);
        auto lines = bus.lines;
        bus.lines.clear();
        return lines;
    }

    // The save file as a fresh manager reads it
    Assets::Scripts::Game::SaveData SavedOnDisk() {
        // Reads the folder SetUp chose through a separate manager, so a change made in memory but
        // not yet saved does not show up here.
        Game::Managers::SaveDataManager reader(gameConfig, skinsConfig);
        reader.Create();
        reader.Load();
        return reader.Data();
    }

    std::filesystem::path dataFolder;
    BusLog bus;
    std::vector<std::string> sounds;
    Data::Configs::GameConfig gameConfig;
    Data::Configs::SkinsDataConfig skinsConfig;
    Data::Configs::TrySkinsConfig trySkins;
    // Declared after the two configs it is built from, so it is destroyed before them.
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    // The component belongs to the game object created in SetUp; the fixture only points at it.
    Game::Skins::SkinSystem* skins = nullptr;
    Game::UI::Shop::ShopWindow* shop = nullptr;
};

}  // namespace UITest
