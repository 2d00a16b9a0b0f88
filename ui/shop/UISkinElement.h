#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/config/SkinData.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "ui/components/RVGenericSkinElement.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class UiImage;
}  // namespace Engine

namespace Game::UI::Shop {

// One skin's tile in the shop: its icon, name and price, and the object groups that show
// whether the player owns it, has it equipped, may buy it, earns it with videos or still
// needs more completed levels. The shop fills it once and sets the four states every frame
class UISkinElement : public Engine::Behaviour, public ISkinElementRole {
public:
    using ClickHandler = std::function<void(UISkinElement&)>;

    int32_t SkinIndex = -1;
    // The skin list's entry; the configuration outlives the tile
    const Data::Serializables::SkinData* SkinData = nullptr;

    int32_t GetSkinIndex() const override { return SkinIndex; }

    // Fills the tile; its button calls `handler` with the tile
    void Create(int32_t index, const Data::Serializables::SkinData& skinData, ClickHandler handler);

    bool Unlocked() const { return m_unlocked; }
    void SetUnlocked(bool unlocked);
    bool Equipped() const { return m_equipped; }
    void SetEquipped(bool equipped);
    bool ShowLevelRequired() const { return m_showLevelRequired; }
    void SetShowLevelRequired(bool show);
    bool RVactive() const { return m_rvActive; }
    void SetRVactive(bool active);

    Engine::Button* GetButton() const;
    // As a press of the tile's button does
    void Click();

    static void Describe(Engine::FieldList<UISkinElement>& f);

    std::vector<Engine::Handle<Engine::GameObject>> m_equippedObjs;
    std::vector<Engine::Handle<Engine::GameObject>> m_lockObjs;
    std::vector<Engine::Handle<Engine::GameObject>> m_unlockedObjs;
    std::vector<Engine::Handle<Engine::GameObject>> m_buyObjs;
    std::vector<Engine::Handle<Engine::GameObject>> m_adObjs;
    std::vector<Engine::Handle<Engine::GameObject>> m_levelRequiredObjs;
    std::vector<Engine::Handle<Engine::UiImage>> m_skinIconImages;
    Engine::Handle<Engine::Button> m_button;
    Engine::Handle<Engine::Text> m_textCostCoins;
    Engine::Handle<Engine::Text> m_textSkinName;
    Engine::Handle<Engine::Text> m_textLevelRequired;
    Engine::Handle<Engine::Text> m_textRVWatchCount;
    Engine::Handle<Engine::CanvasGroup> m_buyCanvasGroup;
    float m_cantBuyAlphaValue = 0.3f;
    Engine::Handle<Engine::GameObject> m_disableIfMaxRVIsOne;
    Engine::Color m_textCostCoinsCannotBuyColor{1.0f, 0.0f, 0.0f, 1.0f};

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    void ShowVideoObjects();

    ClickHandler m_callback;
    Engine::Color m_textCostCoinsDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_unlocked = false;
    bool m_equipped = false;
    bool m_showLevelRequired = false;
    bool m_rvActive = false;
    int m_clickListener = -1;
};

}  // namespace Game::UI::Shop
