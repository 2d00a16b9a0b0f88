/*
 * Runs the shop screen: a tab per skin category, a tile per skin, purchase by tapping a tile, a
 * paid random draw and coins for a rewarded video. Tiles are built once, as soon as the shop is
 * prepared with a ready skin system, and stored by skin index. After that the view is polled: each
 * frame sets tabs, tiles and buttons again from the skin system and its save data, so the click
 * handlers need not redraw anything. One flag, raised for the length of a draw, blocks closing,
 * tile taps and a second draw until the routine ends.
 */
#include "ui/shop/ShopWindow.h"

#include <algorithm>

#include "common/extensions/EngineExtensions.h"
#include "core/helpers/HelperFunctions.h"
#include "core/save/ISkinSaveData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinPreviewCamera.h"
#include "progression/skins/SkinSystem.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/components/UIGridLayout.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/UISkinElement.h"

namespace Game::UI::Shop {
namespace {

constexpr const char* kTag = "SHOP";
constexpr const char* kSoundTick = "skin_unlock_random_tick";
constexpr const char* kSoundUnlock = "skin_unlock";

// Stays silent when the current services hold no sound callback.
void PlaySound(const char* id) {
    if (const auto& play = Managers::Services::Current().playSound) play(id);
}

// Prefers the graphic the button itself targets and falls back to one on the button's own object;
// the result can be null, so callers check it.
Engine::Graphic* ButtonImage(Engine::Button& button) {
    if (Engine::Graphic* target = button.TargetGraphic()) return target;
    return button.GetComponent<Engine::Graphic>();
}

}  // namespace

void ShopCategory::Describe(Engine::FieldList<ShopCategory>& f) {
    f.Field("button", &ShopCategory::button).Required();
    f.Field("headerText", &ShopCategory::headerText);
    f.Field("elementPrefab", &ShopCategory::elementPrefab).Required();
    f.Field("elementsParent", &ShopCategory::elementsParent).Required();
    f.Field("isActiveOnIos", &ShopCategory::isActiveOnIos);
    f.Field("isActiveOnAndroid", &ShopCategory::isActiveOnAndroid);
}

// The fields not marked as required may be absent from the data, which is why the code below tests
// each optional handle before using it.
void ShopWindow::Describe(Engine::FieldList<ShopWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("m_categories", &ShopWindow::m_categories).Required();
    f.Field("m_buttonClose", &ShopWindow::m_buttonClose).Required();
    f.Field("m_imageEquippedSkin", &ShopWindow::m_imageEquippedSkin);
    f.Field("m_imagePreview", &ShopWindow::m_imagePreview);
    f.Field("m_animParamCannotBuySkin", &ShopWindow::m_animParamCannotBuySkin);
    f.Field("m_animParamPopup", &ShopWindow::m_animParamPopup);
    f.Field("m_popupAnimDelay", &ShopWindow::m_popupAnimDelay);
    f.Field("m_startCategoryIndex", &ShopWindow::m_startCategoryIndex);
    f.Field("m_categorySelectedColor", &ShopWindow::m_categorySelectedColor);
    f.Field("m_categoryUnSelectedColor", &ShopWindow::m_categoryUnSelectedColor);
    f.Field("m_buttonUnlockRandom", &ShopWindow::m_buttonUnlockRandom).Required();
    f.Field("m_buttonRVGetCoins", &ShopWindow::m_buttonRVGetCoins);
    f.Field("m_textUnlockRandomCost", &ShopWindow::m_textUnlockRandomCost);
    f.Field("m_textRVGetCoinsAmount", &ShopWindow::m_textRVGetCoinsAmount);
    f.Field("m_highlight", &ShopWindow::m_highlight);
    f.Field("m_adRewardGetCoinsFixedAmount", &ShopWindow::m_adRewardGetCoinsFixedAmount);
    f.Field("m_numAnimSteps", &ShopWindow::m_numAnimSteps);
    f.Field("m_animStepDelay", &ShopWindow::m_animStepDelay);
    f.Field("m_animEndDelay", &ShopWindow::m_animEndDelay);
}

void ShopWindow::Awake() {
    UIWindow::Awake();
    _system = Skins::SkinSystem::Instance();
    for (ShopCategory& category : m_categories)
        if (Engine::Button* button = category.button.Get())
            // The game is built for Android; the iOS flag stays for the data's sake
            button->GetGameObject()->SetActive(category.isActiveOnAndroid);
    // The empty case is split off because clamp needs a lower bound no greater than the upper one,
    // and with no tabs the upper one would be -1. With 3 tabs, a start index of 5 becomes 2.
    _categoryIndex = m_categories.empty() ? 0 : std::clamp(m_startCategoryIndex, 0, CategoryCount() - 1);

    // The listeners hold a handle instead of a bare pointer, so a click that arrives after the
    // window is destroyed finds null and does nothing.
    Engine::Handle<ShopWindow> self = this;
    if (Engine::Button* close = m_buttonClose.Get())
        Helpers::EngineExtensions::AddListener(*close, [self] {
            if (ShopWindow* shop = self.Get()) shop->OnClickedClose();
        });
    if (Engine::Button* random = m_buttonUnlockRandom.Get())
        Helpers::EngineExtensions::AddListener(*random, [self] {
            if (ShopWindow* shop = self.Get()) shop->OnClickedUnlockRandom();
        });
    // Each listener copies its own i. That number is the tab's position and also the m_category
    // value of the skins shown under it, so reordering the tabs in the data changes which skins
    // they show.
    for (int i = 0; i < CategoryCount(); ++i)
        if (Engine::Button* tab = m_categories[size_t(i)].button.Get())
            Helpers::EngineExtensions::AddListener(*tab, [self, i] {
                if (ShopWindow* shop = self.Get()) shop->SelectCategory(i);
            });
    CreateCoinGift();
}

void ShopWindow::CreateCoinGift() {
    Engine::Button* gift = m_buttonRVGetCoins.Get();
    auto* rewarded = gift ? gift->GetComponent<Helpers::IRewardedAdButton>() : nullptr;
    if (!rewarded) {
        if (gift) Engine::Log::Warning(kTag, "The coin gift button carries no rewarded-video button; it gives nothing");
        return;
    }
    Engine::Handle<ShopWindow> self = this;
    // The video can outlast the window, so the callback looks the shop up again and falls back to
    // the global skin system. A false result, or no save data to write to, leaves the balance
    // untouched.
    rewarded->Create(nullptr, [self](bool watched) {
        ShopWindow* shop = self.Get();
        Skins::SkinSystem* skins = shop ? shop->_system : Skins::SkinSystem::Instance();
        if (!watched || !skins || !skins->SaveData()) return;
        skins->SaveData()->AddCoins(shop ? shop->m_adRewardGetCoinsFixedAmount : 0);
        skins->SaveData()->Save();
    });
}

// Once, when the shop is first prepared, which the boot does right after making it. Not in the
// window's own creation step: tiles placed while the window's template is still being brought
// to life were left out of the frame's updates. A shop made before the skin system (a tool's
// stage) builds its tiles when first shown
void ShopWindow::CreateTiles() {
    if (_created) return;
    if (!_system) _system = Skins::SkinSystem::Instance();
    // Returning before the flag is set leaves the work open, so the next time the shop is enabled
    // it tries again.
    if (!_system || !_system->IsCreated()) return;
    // Holds one entry per tab in the same order as m_categories, including a null for a template
    // that did not load, so a skin's kind indexes both lists.
    std::vector<std::shared_ptr<const Engine::Template>> prefabs;
    for (const ShopCategory& category : m_categories)
        prefabs.push_back(Engine::Assets::LoadTemplate(category.elementPrefab));
    Engine::Handle<ShopWindow> self = this;
    auto onClicked = [self](UISkinElement& tile) {
        if (ShopWindow* shop = self.Get()) shop->OnClickedElement(tile);
    };
    for (int32_t i = 0; i < _system->SkinsCount(); ++i) {
        const Data::Serializables::SkinData& skin = _system->GetSkinData(i);
        int kind = skin.m_category;
        UISkinElement* tile = nullptr;
        // A kind outside the tabs and a tab without a loaded template both end in the error
        // branch, and the skin gets an empty slot.
        if (kind >= 0 && kind < CategoryCount() && prefabs[size_t(kind)]) {
            Engine::GameObject* made =
                prefabs[size_t(kind)]->Instantiate(m_categories[size_t(kind)].elementsParent.Get());
            tile = made ? made->GetComponent<UISkinElement>() : nullptr;
            if (made && !tile) {
                Engine::Log::Error(kTag, "The tile template \"" + m_categories[size_t(kind)].elementPrefab.address +
                                             "\" has no UISkinElement on its root");
                // The object is of no use without its tile component, so it is removed instead of
                // being left as a dead entry under the tab's parent.
                Engine::Object::Destroy(made);
            }
        } else {
            Engine::Log::Error(kTag, "No shop tab for skin " + std::to_string(i) + " (\"" + skin.m_name +
                                         "\") of kind " + std::to_string(kind));
        }
        // A missing tile keeps its place, so the list stays indexed by skin
        _elements.emplace_back(tile);
        if (!tile) continue;
        tile->GetGameObject()->SetName(skin.m_name);
        tile->Create(i, skin, onClicked);
        tile->SetUnlocked(_system->HasUnlockedSkin(i));
        tile->SetEquipped(_system->SaveData()->GetEquippedSkin(kind) == i);
        tile->GetGameObject()->SetActive(kind == _categoryIndex);
    }
    _created = true;
}

// Prepares the shop for a new showing. Tiles come first, since the view update at the end does
// nothing until they exist.
void ShopWindow::Enable() {
    CreateTiles();
    // Said once a run: a tool's stages each make a shop before their skins
    static bool reportedNoSkins = false;
    if (!_created && !reportedNoSkins) {
        Engine::Log::Warning(kTag, "The shop has no skin system to show yet; its tabs stay empty");
        reportedNoSkins = true;
    }
    if (_system) {
        SelectEquippedSkin();
        _system->SetSkinPreviewToSelectedInUnlockUI();
        _system->SetIsSkinUIActive(true);
    }
    // A draw cut short by the window being disabled never reaches its own clean-up, so the
    // highlight may still be showing from last time.
    if (Engine::RectTransform* highlight = m_highlight.Get()) highlight->GetGameObject()->SetActive(false);
    _unlockRoutineRunning = false;
    // No tab has index -1, so the next view update sees a changed tab and plays the tile pop-up
    // again on every opening, even if the tab is the same as before.
    _lastCategoryIndex = -1;
    UpdateView();
}

void ShopWindow::OnEnable() { UIWindow::OnEnable(); }

void ShopWindow::OnDisable() {
    UIWindow::OnDisable();
    if (_system) _system->SetIsSkinUIActive(false);
    // Routines end with the object; the flag must not outlive them
    _unlockRoutineRunning = false;
}

void ShopWindow::Update() {
    UIWindow::Update();
    // The back button takes the same path as the close button and is therefore refused during a
    // draw as well.
    if (Engine::Input::BackPressed()) OnClickedClose();
    UpdateView();
}

void ShopWindow::UpdateView() {
    // Having tiles implies that the skin system was found and created, which is what allows the
    // plain dereferences of _system below.
    if (!_created) return;
    UpdateTabs();
    UpdateTiles(*_system);
    UpdateButtons(*_system);
    UpdatePreviewImage();
    // Coroutines are started only on an active object. While it is inactive the last index is left
    // alone, so a later frame still starts the pop-up. The old routine is stopped first, or tiles
    // of the tab just left would go on being triggered.
    if (_categoryIndex != _lastCategoryIndex && GetGameObject()->ActiveInHierarchy()) {
        Engine::StopCoroutine(m_popupRoutine);
        m_popupRoutine = Engine::StartCoroutine(this, PopupRoutine(_categoryIndex));
        _lastCategoryIndex = _categoryIndex;
    }
}

void ShopWindow::UpdateTabs() {
    for (int i = 0; i < CategoryCount(); ++i) {
        const ShopCategory& category = m_categories[size_t(i)];
        bool current = i == _categoryIndex;
        if (Engine::Button* button = category.button.Get())
            if (Engine::Graphic* image = ButtonImage(*button))
                image->SetColor(current ? m_categorySelectedColor : m_categoryUnSelectedColor);
        // The header takes the opposite colour of its tab's image, so the text stands out in both
        // states.
        if (Engine::Text* header = category.headerText.Get())
            header->SetColor(current ? m_categoryUnSelectedColor : m_categorySelectedColor);
    }
}

// Brings each tile in line with the save data. Only the current tab's tiles stay active, and the
// equipped skin is looked up for that tab alone.
void ShopWindow::UpdateTiles(Skins::SkinSystem& skins) {
    Managers::ISkinSaveData& save = *skins.SaveData();
    int32_t completed = skins.CompletedLevelCount();
    int32_t equipped = save.GetEquippedSkin(_categoryIndex);
    for (const auto& handle : _elements) {
        UISkinElement* tile = handle.Get();
        if (!tile || !tile->SkinData) continue;
        const Data::Serializables::SkinData& skin = *tile->SkinData;
        tile->GetGameObject()->SetActive(skin.m_category == _categoryIndex);
        bool owned = skins.HasUnlockedSkin(tile->SkinIndex);
        tile->SetUnlocked(owned);
        tile->SetEquipped(tile->SkinIndex == equipped);
        // With 10 levels required, the notice shows at 9 completed and goes at 10. An owned skin
        // never shows it, however few levels are done.
        tile->SetShowLevelRequired(!owned && completed < skin.m_requiredCompletedLevelCount);
        tile->SetRVactive(!owned && skin.HasFlag(Data::Enums::SkinFlags::WatchRV));
    }
    // The grids are refreshed after the loop above, once it is settled which tiles are active.
    for (const ShopCategory& category : m_categories)
        if (Engine::Transform* parent = category.elementsParent.Get())
            if (auto* grid = parent->GetGameObject()->GetComponent<::UI::Components::UIGridLayout>()) grid->Refresh();
    if (Engine::UiImage* image = m_imageEquippedSkin.Get(); image && skins.HasSkinData(equipped))
        image->SetSprite(skins.GetSkinData(equipped).m_icon.address);
}

void ShopWindow::UpdateButtons(Skins::SkinSystem& skins) {
    if (Engine::Button* random = m_buttonUnlockRandom.Get()) {
        // Visible while the tab still has skins to draw, but clickable only when a draw could
        // start now, so it stays on screen greyed out during a running draw.
        random->GetGameObject()->SetActive(skins.HasSkinsToUnlockRandom(_categoryIndex));
        random->SetInteractable(IsAbleToUnlockRandom(_categoryIndex));
    }
    if (Engine::Text* cost = m_textUnlockRandomCost.Get())
        cost->SetText(Helpers::HelperFunctions::FormatLongNumber(skins.GetCurrentUnlockRandomCost(_categoryIndex)));
    if (Engine::Button* gift = m_buttonRVGetCoins.Get()) gift->GetGameObject()->SetActive(true);
    if (Engine::Text* amount = m_textRVGetCoinsAmount.Get())
        amount->SetText("+" + Helpers::HelperFunctions::FormatLongNumber(m_adRewardGetCoinsFixedAmount));
}

// The preview camera makes its picture before its first frame, which may come after the
// shop's creation
void ShopWindow::UpdatePreviewImage() {
    Engine::RawImage* image = m_imagePreview.Get();
    Engine::GameObject* holder = _system ? _system->m_skinPreviewCamera.Get() : nullptr;
    auto* camera = holder ? holder->GetComponent<Skins::SkinPreviewCamera>() : nullptr;
    if (!image || !camera || !camera->Texture()) return;
    std::shared_ptr<Engine::Texture> picture = camera->Texture();
    // Called every frame, so the texture is assigned only when it differs from the one already
    // shown.
    if (image->GetTexture() != picture) image->SetTexture(std::move(picture));
}

// The preview starts on what the player wears in this tab
void ShopWindow::SelectEquippedSkin() {
    // Without save data the index is -1. An index that has no skin data leaves the current
    // selection as it was.
    int32_t equipped = _system->SaveData() ? _system->SaveData()->GetEquippedSkin(_categoryIndex) : -1;
    if (_system->HasSkinData(equipped)) _system->SetSelectedSkinIndex(equipped);
}

void ShopWindow::SelectCategory(int index) {
    if (m_categories.empty()) return;
    // An index past the end lands on the last tab: 7 with 3 tabs gives 2. Switching tabs during a
    // draw is allowed, but the preview selection is then left alone, and the draw keeps the kind
    // it was started with.
    _categoryIndex = std::clamp(index, 0, CategoryCount() - 1);
    if (_system && _system->IsCreated() && !_unlockRoutineRunning) SelectEquippedSkin();
}

// Shared by the button state, the click handler and the lobby hint, so all three turn false as
// soon as a draw begins.
bool ShopWindow::IsAbleToUnlockRandom(int32_t kind) const {
    return !_unlockRoutineRunning && _system && _system->IsAbleToUnlockRandom(kind);
}

void ShopWindow::OnClickedClose() {
    // Closing during a draw would disable the window and end the routine before it hands over the
    // skin. The second test keeps a repeated click from starting the close again.
    if (_unlockRoutineRunning || IsClosing) return;
    // Deactivating hides the window and keeps it for reuse, so its tiles survive to the next
    // opening.
    if (auto* manager = ::UI::Managers::UIManager::Instance()) manager->DeactivateUIElement(this);
}

void ShopWindow::OnClickedElement(UISkinElement& element) {
    // The draw decides what the player gets; a purchase under it could pay twice for one skin
    if (!_system || !_system->IsCreated() || _unlockRoutineRunning || IsClosing || !element.SkinData) return;
    int32_t skin = element.SkinIndex;
    // The preview follows the tap whether or not the skin is owned or affordable, so a player can
    // look at a skin before having the coins for it.
    _system->SetSelectedSkinIndex(skin);
    if (element.SkinData->HasFlag(Data::Enums::SkinFlags::BuyWithCoins) && !_system->HasUnlockedSkin(skin)) {
        if (_system->BuySkin(skin, kBuySource)) {
            _system->EquipSkin(skin);
        } else if (Engine::Animator* animator = element.GetComponent<Engine::Animator>()) {
            animator->SetTrigger(m_animParamCannotBuySkin);
        }
    }
    // Tapping the skin already worn in this tab closes the shop.
    if (_system->SaveData()->GetEquippedSkin(_categoryIndex) == skin) OnClickedClose();
    else _system->EquipSkin(skin);
}

void ShopWindow::OnClickedUnlockRandom() {
    if (IsClosing || !IsAbleToUnlockRandom(_categoryIndex)) return;
    // Raised before the routine starts, so a second click in the same frame is already refused.
    // The price is read here and passed along, which makes the player pay what was shown at the
    // click.
    _unlockRoutineRunning = true;
    Engine::StartCoroutine(this, UnlockRoutine(_categoryIndex, _system->GetCurrentUnlockRandomCost(_categoryIndex)));
}

Engine::RectTransform* ShopWindow::Highlight() const { return m_highlight.Get(); }

// Null means either an index outside the list or a skin whose tile could not be made; callers
// treat both alike.
UISkinElement* ShopWindow::ElementOf(int32_t skinIndex) const {
    if (skinIndex < 0 || skinIndex >= int32_t(_elements.size())) return nullptr;
    return _elements[size_t(skinIndex)].Get();
}

Engine::Routine ShopWindow::PopupRoutine(int category) {
    for (const auto& handle : _elements) {
        UISkinElement* tile = handle.Get();
        if (!tile || !tile->SkinData || tile->SkinData->m_category != category) continue;
        Engine::Animator* animator = tile->GetComponent<Engine::Animator>();
        if (!animator || !animator->Controller()) continue;
        animator->SetTrigger(m_animParamPopup);
        co_await Engine::WaitForSecondsRealtime{m_popupAnimDelay};
    }
}

// Picks at random but never the same skin twice running, unless it is the only one. From 3, 5 and
// 8 with 5 picked last, the choice is between 3 and 8. The starting value -1 matches no skin and
// removes nothing. The list must not be empty.
int32_t ShopWindow::PickCandidate(const std::vector<int32_t>& candidates, int32_t last) const {
    if (candidates.size() == 1) return candidates.front();
    std::vector<int32_t> others = candidates;
    std::erase(others, last);
    return others[size_t(Engine::Random::Range(0, int(others.size())))];
}

void ShopWindow::MoveHighlightTo(int32_t skinIndex) {
    Engine::RectTransform* highlight = m_highlight.Get();
    UISkinElement* tile = ElementOf(skinIndex);
    if (!highlight || !tile) return;
    // The highlight becomes a child of the tile, is put last to draw over the tile's other
    // children, and is centred on its anchor. If the skin has no tile, the highlight stays where
    // it was and the draw goes on.
    highlight->GetTransform()->SetParent(tile->GetTransform(), false);
    highlight->GetTransform()->SetAsLastSibling();
    highlight->SetAnchoredPosition({0.0f, 0.0f});
}

// Plays the draw and then settles it. The caller has already raised the running flag, so each way
// out of here must lower it.
Engine::Routine ShopWindow::UnlockRoutine(int32_t kind, int64_t price) {
    std::vector<int32_t> candidates = _system->GetSkinsForRandomUnlock(kind);
    if (candidates.empty()) {
        _unlockRoutineRunning = false;
        co_return;
    }
    if (Engine::RectTransform* highlight = m_highlight.Get()) highlight->GetGameObject()->SetActive(true);
    // A lone candidate gets a fixed short run of 2 steps, and a negative setting counts as 0,
    // which leaves just the winning pick.
    int steps = candidates.size() == 1 ? 2 : std::max(m_numAnimSteps, 0);
    int32_t last = -1;
    int32_t winner = -1;
    // Runs steps + 1 times, and the extra pass picks the winner. With 10 steps of 0.1 s and an end
    // delay of 1 s there are 11 picks over 2 s, and the highlight rests on the winner for the last
    // second.
    for (int i = 0; i <= steps; ++i) {
        int32_t picked = PickCandidate(candidates, last);
        if (i < steps) last = picked;
        else winner = picked;
        MoveHighlightTo(picked);
        PlaySound(kSoundTick);
        co_await Engine::WaitForSecondsRealtime{i < steps ? m_animStepDelay : m_animEndDelay};
    }
    PlaySound(kSoundUnlock);
    if (Engine::RectTransform* highlight = m_highlight.Get()) highlight->GetGameObject()->SetActive(false);
    Managers::ISkinSaveData& save = *_system->SaveData();
    // Nothing else spends coins while the draw runs; should anything have, the draw is off
    // rather than the balance below zero or a skin paid for twice
    if (_system->HasUnlockedSkin(winner) || save.GetCoins() < price) {
        Engine::Log::Warning(kTag, "The random unlock's winner or price changed during the draw; nothing was paid");
    } else {
        // Payment and unlock follow each other without a wait in between, so the routine cannot be
        // ended after taking the coins but before giving the skin. A price of zero skips the
        // charge.
        if (price > 0) save.AddCoins(-price);
        _system->UnlockSkin(winner, kRandomSource);
        _system->EquipSkin(winner);
        _system->SetSelectedSkinIndex(winner);
    }
    // Lowered only after the payout, so closing, tile taps and the next draw become possible once
    // the result is in place.
    _unlockRoutineRunning = false;
}

}  // namespace Game::UI::Shop
