#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "ui/windows/UIWindow.h"

namespace Engine {
class GameObject;
class UiImage;
}  // namespace Engine

namespace Assets::Scripts::Game {
class NoThanksButton;
}  // namespace Assets::Scripts::Game

namespace Helpers {
class IRewardedAdButton;
}  // namespace Helpers

namespace UI::Components {
class UIChestElement;
}  // namespace UI::Components

namespace UI::Windows {

// Opened after a won level once the player holds a full set of keys: each key opens one chest
// of the player's choice. One chest holds a sword skin while one can still be drawn, the others
// coins. A video refills the keys; the keys not spent stay saved
class ChestRoomWindow : public Helpers::UIWindow {
public:
    std::vector<Engine::Handle<Components::UIChestElement>> m_chestElements;
    // Icon i shows while the player holds more than i keys
    std::vector<Engine::Handle<Engine::GameObject>> m_keys;
    Engine::Handle<Assets::Scripts::Game::NoThanksButton> closeButton;
    // The rewarded-video button that refills the keys
    Engine::Handle<Engine::GameObject> m_rvButtonGetKeys;
    Engine::Handle<Engine::UiImage> m_imgTopPrice;
    Engine::Handle<Engine::UiImage> m_imgTopPriceSword;
    Engine::Handle<Engine::GameObject> m_objTopPrice;
    Engine::Handle<Engine::GameObject> m_objAllSkinsUnlocked;

    static constexpr const char* kUnlockSource = "chest_room";
    static constexpr float kCloseButtonDelay = 3.0f;

    void OnClickedOpen(Components::UIChestElement& chest);
    void OnClickedClose();
    // Only records the flag: the room's buttons stay as they are
    void SetInteractable(bool interactable) override;
    void OnRVClosed(bool watched);
    const std::vector<int>& OpenedChestIndices() const { return m_openedChestIndices; }
    bool AllChestsOpen() const;

    static void Describe(Engine::FieldList<ChestRoomWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetUpChests();
    void Refresh();
    int64_t Keys() const;
    Helpers::IRewardedAdButton* RefillButton() const;

    std::vector<int> m_openedChestIndices;
    int m_closeListener = 0;
    bool m_videoPending = false;
    bool m_left = false;
};

}  // namespace UI::Windows
