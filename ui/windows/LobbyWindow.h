#pragma once

#include <memory>

#include "core/config/LobbyWindowConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/WindowRoles.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace UI::Components {
class CurrentLevelLabel;
class LobbyTutorialsHandler;
class LocationLevelsBar;
}  // namespace UI::Components

namespace UI::Windows {

// The screen before each run: the level number, the bar of the current stretch of levels, the
// coin counter and the buttons to start, to open the shop and the settings, with the hints
// pointing at the start. The counter and the two side buttons appear once enough levels have
// been won (LobbyWindowConfig), so a new player meets them one at a time
class LobbyWindow : public Helpers::UIWindow, public ILobbyWindowRole {
public:
    Engine::Handle<Components::CurrentLevelLabel> currentLevelLabel;
    Engine::Handle<Components::LocationLevelsBar> locationLevelsBar;
    Engine::Handle<Components::LobbyTutorialsHandler> lobbyTutorialsHandler;
    // The object of the coin counter
    Engine::Handle<Engine::GameObject> coinDisplay;
    Engine::Handle<Engine::Button> startGameButton;
    Engine::Handle<Engine::Button> settingsButton;
    Engine::Handle<Engine::Button> shopButton;

    // The weapon selection has closed: the start hints and the shop button come back
    void ShowButtons();
    // The weapon selection is drawn over the lobby
    void HideButtons();
    void UpdateToWeaponSelection() override;
    void DrawSwordWindowOpen() override { HideButtons(); }
    void DrawSwordWindowClose() override { ShowButtons(); }

    // What the start button does: a run starts when the game allows it (the level waits, no
    // pop-up or weapon selection is open, the consent flow is done), and a knife is thrown when
    // the throwing knife is the weapon
    void StartGame();
    void OpenSettings();
    void OpenShop();

    static void Describe(Engine::FieldList<LobbyWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ConnectButtons();
    void DisconnectButtons();
    void ShowForProgress();

    std::shared_ptr<const Data::Configs::LobbyWindowConfig> m_config;
    int m_startListener = -1;
    int m_settingsListener = -1;
    int m_shopListener = -1;
};

}  // namespace UI::Windows
