#include "tools/uigallery/ShopScenes.h"

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "progression/skins/SkinSystem.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/ShopWindow.h"
#include "ui/windows/UIReviewPrompt.h"

namespace UIGallery {
namespace {

using Game::UI::Shop::ShopWindow;

// A player some levels in: a few skins owned, a blade of the shop equipped, coins for some
// skins and not for others
Game::Skins::SkinSystem* DressPlayer() {
    GameState& game = FreshGame();
    Game::Skins::SkinSystem* skins = game.skinSystem;
    if (!game.save || !skins) return nullptr;
    auto& data = game.save->Data();
    data.m_levelCount = 8;
    data.m_coins = 1250;
    for (const char* name : {"Cleaver", "Ember Trail", "Sabre"}) {
        int32_t skin = game.SkinIndex(name);
        if (skin >= 0 && !skins->HasUnlockedSkin(skin)) game.save->AddUnlockedSkinIndex(skin);
    }
    for (const char* name : {"Cleaver", "Ember Trail"})
        if (int32_t skin = game.SkinIndex(name); skin >= 0) game.save->SetEquippedSkin(skin);
    return skins;
}

ShopWindow* OpenShop(Stage& stage, int tab) {
    if (!DressPlayer()) return nullptr;
    auto prefab = stage.Manager().WindowTemplate(&Data::Configs::UIPrefabsConfig::ShopWindow, "ShopWindow");
    auto* shop =
        prefab
            ? dynamic_cast<ShopWindow*>(stage.Manager().ActivateUniqueUIElement(*prefab, Helpers::UILifeTime::Permanent,
                                                                                false, 3))
            : nullptr;
    if (!shop) return nullptr;
    ShowSavedCurrencies(stage);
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
                 CurrentGame().save->Data().m_coins = 2600;
                 ShowSavedCurrencies(stage);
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
