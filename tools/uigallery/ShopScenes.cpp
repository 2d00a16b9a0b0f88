#include "tools/uigallery/ShopScenes.h"

#include <filesystem>
#include <memory>

#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinSystem.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/ShopWindow.h"
#include "ui/windows/UIReviewPrompt.h"

namespace UIGallery {
namespace {

using Game::UI::Shop::ShopWindow;

// A player some levels in: a few skins owned, a blade of the shop equipped, coins for some
// skins and not for others
struct Wardrobe {
    std::shared_ptr<const Data::Configs::GameConfig> config;
    Data::Configs::SkinsDataConfig skins;
    Data::Configs::TrySkinsConfig trySkins;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
};

Wardrobe& PlayerWardrobe() {
    static Wardrobe wardrobe;
    return wardrobe;
}

// A first launch's save data for a new scene
Wardrobe& FreshWardrobe() {
    Wardrobe& wardrobe = PlayerWardrobe();
    // Anything the shop saves goes to a folder of the gallery's own, never the player's, and
    // each scene starts from a first launch
    auto folder = std::filesystem::temp_directory_path() / "slashway-uigallery";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    Engine::Application::SetPersistentDataPath(folder.string());
    if (!wardrobe.config) {
        Engine::DataReport report;
        wardrobe.config = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", report);
        if (wardrobe.config && wardrobe.config->SkinsDataConfig.IsSet())
            if (auto skins = Engine::Assets::LoadConfig(wardrobe.config->SkinsDataConfig)) wardrobe.skins = *skins;
        wardrobe.skins.Init();
        report.Log("GALLERY");
    }
    if (wardrobe.config) {
        wardrobe.save.reset();
        wardrobe.save = std::make_unique<Game::Managers::SaveDataManager>(*wardrobe.config, wardrobe.skins);
        wardrobe.save->Create();
        wardrobe.save->Load();
    }
    return wardrobe;
}

// The skin system of the first scene, with its preview stage, on the wardrobe's save data
Game::Skins::SkinSystem* DressPlayer(Wardrobe& wardrobe) {
    if (!wardrobe.save) return nullptr;
    Engine::DataReport report;
    auto prefab = Engine::Assets::LoadTemplate("skins/SkinSystem", report);
    Engine::GameObject* holder = prefab ? prefab->Instantiate(nullptr, &report) : nullptr;
    report.Log("GALLERY");
    auto* skins = holder ? holder->GetComponent<Game::Skins::SkinSystem>() : nullptr;
    if (!skins) return nullptr;
    skins->Create(*wardrobe.save, *wardrobe.save, wardrobe.skins, wardrobe.trySkins, nullptr);
    wardrobe.save->SetSkinSystem(skins);
    auto& data = wardrobe.save->Data();
    data.m_levelCount = 8;
    data.m_coins = 1250;
    for (const char* name : {"Cleaver", "Ember Trail", "Sabre"}) {
        int32_t skin = wardrobe.skins.GetSkinIndexByName(name);
        if (skin >= 0 && !skins->HasUnlockedSkin(skin)) wardrobe.save->AddUnlockedSkinIndex(skin);
    }
    for (const char* name : {"Cleaver", "Ember Trail"})
        if (int32_t skin = wardrobe.skins.GetSkinIndexByName(name); skin >= 0) wardrobe.save->SetEquippedSkin(skin);
    auto& services = Game::Managers::Services::Current();
    services.saveDataManager = [save = wardrobe.save.get()] { return save; };
    services.gameConfig = [config = wardrobe.config.get()] { return config; };
    return skins;
}

ShopWindow* OpenShop(Stage& stage, int tab) {
    if (!DressPlayer(FreshWardrobe())) return nullptr;
    auto prefab = stage.Manager().WindowTemplate(&Data::Configs::UIPrefabsConfig::ShopWindow, "ShopWindow");
    auto* shop =
        prefab
            ? dynamic_cast<ShopWindow*>(stage.Manager().ActivateUniqueUIElement(*prefab, Helpers::UILifeTime::Permanent,
                                                                                false, 3))
            : nullptr;
    if (!shop) return nullptr;
    shop->SelectCategory(tab);
    shop->Enable();
    return shop;
}

Helpers::UIReviewPrompt* OpenReviewPrompt(Stage& stage) {
    Engine::DataReport report;
    auto prefab = Engine::Assets::LoadTemplate("ui/UIReviewPrompt", report);
    report.Log("GALLERY");
    if (!prefab) return nullptr;
    return dynamic_cast<Helpers::UIReviewPrompt*>(stage.Manager().AddUIElement(*prefab, Helpers::UILifeTime::Permanent,
                                                                               false, 10000));
}

}  // namespace

std::vector<Scene> ShopScenes() {
    return {
        {"Shop-Swords", [](Stage& stage) { OpenShop(stage, Game::Skins::SkinSystem::kSwordKind); }},
        {"Shop-Trails", [](Stage& stage) { OpenShop(stage, Game::Skins::SkinSystem::kTrailKind); }},
        {"Shop-RandomDraw",
         [](Stage& stage) {
             if (ShopWindow* shop = OpenShop(stage, Game::Skins::SkinSystem::kSwordKind)) {
                 PlayerWardrobe().save->Data().m_coins = 2600;
                 stage.Settle(20);
                 shop->OnClickedUnlockRandom();
             }
         }},
        {"ReviewPrompt",
         [](Stage& stage) {
             if (auto* prompt = OpenReviewPrompt(stage)) prompt->OnClickedStarButton(3);
         }},
        {"ReviewPrompt-Thanks",
         [](Stage& stage) {
             if (auto* prompt = OpenReviewPrompt(stage)) {
                 prompt->m_ratingURL_android.clear();
                 prompt->OnClickedStarButton(3);
                 prompt->OnClickedConfirmRate();
             }
         }},
    };
}

}  // namespace UIGallery
