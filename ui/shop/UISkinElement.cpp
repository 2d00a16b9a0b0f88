/*
 * Fills one shop tile from a skin's configuration and keeps its price, video count and object
 * groups current. Create stores the data pointer and the click handler and sets the fixed texts;
 * Start and each Update then run Refresh, which reads live progress from the skin system. The
 * setters store a state and switch the groups that show it. The video objects hang on two of those
 * states, so both setters end in ShowVideoObjects.
 */
#include "ui/shop/UISkinElement.h"

#include <string>
#include <utility>

#include "common/extensions/EngineExtensions.h"
#include "core/helpers/HelperFunctions.h"
#include "core/save/ISkinSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/skins/SkinSystem.h"

namespace Game::UI::Shop {
namespace {

using Data::Enums::SkinFlags;

// Handles that no longer resolve are skipped, so a group may have empty entries.
void ShowAll(const std::vector<Engine::Handle<Engine::GameObject>>& objects, bool show) {
    for (const auto& handle : objects)
        if (Engine::GameObject* object = handle.Get()) object->SetActive(show);
}

}  // namespace

void UISkinElement::Describe(Engine::FieldList<UISkinElement>& f) {
    f.Field("m_equippedObjs", &UISkinElement::m_equippedObjs);
    f.Field("m_lockObjs", &UISkinElement::m_lockObjs);
    f.Field("m_unlockedObjs", &UISkinElement::m_unlockedObjs);
    f.Field("m_buyObjs", &UISkinElement::m_buyObjs);
    f.Field("m_adObjs", &UISkinElement::m_adObjs);
    f.Field("m_levelRequiredObjs", &UISkinElement::m_levelRequiredObjs);
    f.Field("m_skinIconImages", &UISkinElement::m_skinIconImages);
    f.Field("m_button", &UISkinElement::m_button).Required();
    f.Field("m_textCostCoins", &UISkinElement::m_textCostCoins);
    f.Field("m_textSkinName", &UISkinElement::m_textSkinName);
    f.Field("m_textLevelRequired", &UISkinElement::m_textLevelRequired);
    f.Field("m_textRVWatchCount", &UISkinElement::m_textRVWatchCount);
    f.Field("m_buyCanvasGroup", &UISkinElement::m_buyCanvasGroup);
    f.Field("m_cantBuyAlphaValue", &UISkinElement::m_cantBuyAlphaValue);
    f.Field("m_disableIfMaxRVIsOne", &UISkinElement::m_disableIfMaxRVIsOne);
    f.Field("m_textCostCoinsCannotBuyColor", &UISkinElement::m_textCostCoinsCannotBuyColor);
}

void UISkinElement::Create(int32_t index, const Data::Serializables::SkinData& skinData, ClickHandler handler) {
    SkinIndex = index;
    // Kept as a pointer, not a copy: the configuration entry must stay in place as long as the
    // tile does.
    SkinData = &skinData;
    m_callback = std::move(handler);
    for (const auto& handle : m_skinIconImages)
        if (Engine::UiImage* icon = handle.Get(); icon && skinData.m_icon.IsSet())
            icon->SetSprite(skinData.m_icon.address);
    ShowAll(m_lockObjs, true);
    if (Engine::Button* button = m_button.Get()) {
        // A second Create drops the earlier listener first; otherwise one press would call the
        // handler twice.
        if (m_clickListener >= 0) Helpers::EngineExtensions::RemoveListener(*button, m_clickListener);
        // The listener holds a handle instead of `this`, so a press after the tile is gone does
        // nothing.
        Engine::Handle<UISkinElement> self = this;
        m_clickListener = Helpers::EngineExtensions::AddListener(*button, [self] {
            if (UISkinElement* tile = self.Get()) tile->Click();
        });
    }
    if (Engine::Text* cost = m_textCostCoins.Get()) {
        cost->SetText(Helpers::HelperFunctions::FormatLongNumber(skinData.m_costCoins));
        cost->GetGameObject()->SetActive(skinData.m_costCoins > 0);
        // Taken here, before Refresh starts tinting the text, as the colour to return to once the
        // skin is affordable.
        m_textCostCoinsDefaultColor = cost->GetColor();
    }
    if (Engine::Text* level = m_textLevelRequired.Get()) {
        const Skins::SkinSystem* skins = Skins::SkinSystem::Instance();
        // The offset changes only the number shown: a count of 9 with an offset of 1 reads 10.
        // Visibility below goes by the raw count, so a skin without a level requirement shows no
        // level.
        int offset = skins ? skins->m_requiredLevelOffset : 0;
        level->SetText("等级 " + std::to_string(skinData.m_requiredCompletedLevelCount + offset));
        level->GetGameObject()->SetActive(skinData.m_requiredCompletedLevelCount > 0);
    }
    if (Engine::Text* name = m_textSkinName.Get()) name->SetText(skinData.m_name);
    ShowAll(m_buyObjs, skinData.HasFlag(SkinFlags::BuyWithCoins));
    ShowAll(m_adObjs, skinData.HasFlag(SkinFlags::WatchRV));
    // Records what was just shown, so a later SetShowLevelRequired works out the video objects
    // from the right value.
    m_rvActive = skinData.HasFlag(SkinFlags::WatchRV);
}

void UISkinElement::Click() {
    if (m_callback) m_callback(*this);
}

Engine::Button* UISkinElement::GetButton() const { return m_button.Get(); }

void UISkinElement::Start() { Refresh(); }

void UISkinElement::Update() { Refresh(); }

void UISkinElement::Refresh() {
    const Skins::SkinSystem* skins = Skins::SkinSystem::Instance();
    // Update may run before Create or before the skin system is ready; the tile then keeps its
    // last look.
    if (!SkinData || !skins || !skins->IsCreated()) return;
    int needed = SkinData->GetRVWatchCount();
    if (Engine::Text* count = m_textRVWatchCount.Get()) {
        // Watched over needed, such as "1/3"; a skin that needs no videos hides the counter.
        count->SetText(std::to_string(skins->SaveData()->GetRVWatchCount(SkinIndex)) + "/" + std::to_string(needed));
        count->GetGameObject()->SetActive(needed > 0);
    }
    // Nothing here switches the object back on, so it stays hidden once a single-video skin has
    // been refreshed.
    if (needed == 1)
        if (Engine::GameObject* object = m_disableIfMaxRVIsOne.Get()) object->SetActive(false);
    // Asked again every frame, so the price colour and the group's alpha follow the player's
    // balance without an event.
    bool canBuy = skins->CanBuySkinWithCoins(SkinIndex);
    if (Engine::Text* cost = m_textCostCoins.Get())
        cost->SetColor(canBuy ? m_textCostCoinsDefaultColor : m_textCostCoinsCannotBuyColor);
    if (Engine::CanvasGroup* group = m_buyCanvasGroup.Get()) group->SetAlpha(canBuy ? 1.0f : m_cantBuyAlphaValue);
}

// Replaces the buy objects' state from Create, which looked only at the skin's flag and not at
// ownership.
void UISkinElement::SetUnlocked(bool unlocked) {
    m_unlocked = unlocked;
    ShowAll(m_lockObjs, !unlocked);
    ShowAll(m_unlockedObjs, unlocked);
    // An owned skin has nothing left to buy
    ShowAll(m_buyObjs, !unlocked && SkinData && SkinData->HasFlag(SkinFlags::BuyWithCoins));
}

void UISkinElement::SetEquipped(bool equipped) {
    m_equipped = equipped;
    ShowAll(m_equippedObjs, equipped);
}

// Also re-evaluates the video objects: showing the level requirement hides them, and clearing it
// brings them back if m_rvActive is still set.
void UISkinElement::SetShowLevelRequired(bool show) {
    m_showLevelRequired = show;
    ShowAll(m_levelRequiredObjs, show);
    ShowVideoObjects();
}

void UISkinElement::SetRVactive(bool active) {
    m_rvActive = active;
    ShowVideoObjects();
}

// The level still to reach says more than a video offer the player cannot take yet
void UISkinElement::ShowVideoObjects() { ShowAll(m_adObjs, m_rvActive && !m_showLevelRequired); }

}  // namespace Game::UI::Shop
