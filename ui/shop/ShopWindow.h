#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/WindowRoles.h"

namespace Engine {
class Animator;
class Button;
class RawImage;
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace Engine

namespace Game::Skins {
class SkinSystem;
}  // namespace Game::Skins

namespace Game::UI::Shop {

class UISkinElement;

// One tab of the shop, indexed by skin kind
struct ShopCategory {
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Text> headerText;
    // The tile template of this kind
    Engine::AssetRef<Engine::Template> elementPrefab;
    // The container the kind's tiles are laid out in
    Engine::Handle<Engine::Transform> elementsParent;
    bool isActiveOnIos = true;
    bool isActiveOnAndroid = true;

    static void Describe(Engine::FieldList<ShopCategory>& f);
};

// The skin shop: one tab per skin kind, a tile per skin. A click on a tile equips an owned
// skin, buys a coin skin (and equips it); the random button draws an unowned skin of the tab's
// kind for its current price with a highlight hopping over the candidates; a video gives a
// fixed coin gift. Created hidden at boot with every tile, then only shown and hidden
class ShopWindow : public Helpers::UIWindow, public ::UI::Windows::IShopWindowRole {
public:
    static constexpr const char* kBuySource = "skin_selection_buy";
    static constexpr const char* kRandomSource = "skin_selection_unlock_random";

    // Prepares a showing: the preview follows the selection, the pop-up triggers start over
    void Enable() override;
    // False while a random unlock runs, else whether the skin system can draw one
    bool IsAbleToUnlockRandom(int32_t kind) const;
    // Hides the shop through the window manager, unless a random unlock runs
    void OnClickedClose();
    void OnClickedElement(UISkinElement& element);
    // As the random button does
    void OnClickedUnlockRandom();
    // As the tab button of `index` does
    void SelectCategory(int index);

    int CategoryIndex() const { return _categoryIndex; }
    int CategoryCount() const { return int(m_categories.size()); }
    bool IsUnlockRunning() const { return _unlockRoutineRunning; }
    // The tile of skin i at index i
    const std::vector<Engine::Handle<UISkinElement>>& Elements() const { return _elements; }
    UISkinElement* ElementOf(int32_t skinIndex) const;
    Engine::RectTransform* Highlight() const;

    static void Describe(Engine::FieldList<ShopWindow>& f);

    std::vector<ShopCategory> m_categories;
    Engine::Handle<Engine::Button> m_buttonClose;
    Engine::Handle<Engine::UiImage> m_imageEquippedSkin;
    // Shows the skin preview camera's picture, if present
    Engine::Handle<Engine::RawImage> m_imagePreview;
    std::string m_animParamCannotBuySkin = "error";
    std::string m_animParamPopup = "popup";
    float m_popupAnimDelay = 0.005f;
    int m_startCategoryIndex = 1;
    Engine::Color m_categorySelectedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    Engine::Color m_categoryUnSelectedColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Handle<Engine::Button> m_buttonUnlockRandom;
    Engine::Handle<Engine::Button> m_buttonRVGetCoins;
    Engine::Handle<Engine::Text> m_textUnlockRandomCost;
    Engine::Handle<Engine::Text> m_textRVGetCoinsAmount;
    Engine::Handle<Engine::RectTransform> m_highlight;
    int m_adRewardGetCoinsFixedAmount = 200;
    int m_numAnimSteps = 9;
    float m_animStepDelay = 0.25f;
    float m_animEndDelay = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CreateTiles();
    void CreateCoinGift();
    void UpdateView();
    void UpdateTiles(Skins::SkinSystem& skins);
    void UpdateTabs();
    void UpdateButtons(Skins::SkinSystem& skins);
    void UpdatePreviewImage();
    void SelectEquippedSkin();
    void MoveHighlightTo(int32_t skinIndex);
    Engine::Routine PopupRoutine(int category);
    Engine::Routine UnlockRoutine(int32_t kind, int64_t price);
    int32_t PickCandidate(const std::vector<int32_t>& candidates, int32_t last) const;

    std::vector<Engine::Handle<UISkinElement>> _elements;
    Skins::SkinSystem* _system = nullptr;
    bool _unlockRoutineRunning = false;
    int _categoryIndex = 0;
    int _lastCategoryIndex = -1;
    bool _created = false;
    Engine::RoutineHandle m_popupRoutine;
};

}  // namespace Game::UI::Shop
