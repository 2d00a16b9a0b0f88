/*
 * Shows or hides the assigned object on each refresh, asking the skin system first and the
 * registered shop window only when no skin can be bought outright.
 */
#include "ui/shop/HintSkinSelection.h"

#include "engine/core/GameObject.h"
#include "progression/skins/SkinSystem.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/ShopWindow.h"

namespace Game::UI::Shop {

void HintSkinSelection::Describe(Engine::FieldList<HintSkinSelection>& f) {
    f.Field("m_objToEnable", &HintSkinSelection::m_objToEnable).Required();
}

void HintSkinSelection::Refresh() {
    Engine::GameObject* hint = m_objToEnable.Get();
    if (!hint) return;
    const Skins::SkinSystem* skins = Skins::SkinSystem::Instance();
    bool show = skins && skins->CanBuyAnySkin();
    if (!show) {
        auto* manager = ::UI::Managers::UIManager::Instance();
        auto* shop = manager ? dynamic_cast<ShopWindow*>(manager->GetUIElement("ShopWindow")) : nullptr;
        // The random draw counts only with at least two tabs, and not while one is running.
        show = shop && shop->CategoryCount() > 1 && shop->IsAbleToUnlockRandom(Skins::SkinSystem::kSwordKind);
    }
    hint->SetActive(show);
}

}  // namespace Game::UI::Shop
