#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "engine/routine/Task.h"
#include "ui/windows/UIWindow.h"

namespace Assets::Scripts::Game {
struct Settings;
}  // namespace Assets::Scripts::Game

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Toggle;
class UiImage;
}  // namespace Engine

namespace Game::Managers {
class SaveDataManager;
}  // namespace Game::Managers

namespace Helpers {
class IAdMediationManager;
}  // namespace Helpers

namespace Sdk {
class IUserConsent;
}  // namespace Sdk

namespace UI::Components {
class NoInternetLabel;
}  // namespace UI::Components

namespace UI::Windows {

// The settings pop-up, opened from the lobby: vibration, sound-effect and music switches kept
// in the save record (written when the window closes, and only if a switch changed), the
// privacy dialog again, and the consent banner's purposes where the consent module offers
// them. A tap outside the window closes it
class SettingsWindow : public Helpers::UIWindow {
public:
    Engine::Handle<Engine::Toggle> m_toggleVibration;
    Engine::Handle<Engine::Toggle> m_toggleSFX;
    Engine::Handle<Engine::Toggle> m_toggleMusic;
    // The "off" overlays over each switch
    Engine::Handle<Engine::UiImage> m_objVibration;
    Engine::Handle<Engine::UiImage> m_objSFX;
    Engine::Handle<Engine::UiImage> m_objMusic;
    Engine::Handle<Engine::Button> m_buttonClose;
    Engine::Handle<Engine::Button> showConsentFlowBtn;
    Engine::Handle<Engine::GameObject> cmpHandler;
    Engine::Handle<Engine::Button> cmpButton;
    Engine::Handle<Engine::RectTransform> wndRoot;
    float defaultWndHeight = 930.0f;
    float cmpWndHeight = 1150.0f;
    // Shown when the consent banner could not be reached
    Engine::Handle<UI::Components::NoInternetLabel> cmpNoInternetLabel;

    // What the window works on; each left empty is the game manager's
    Sdk::IUserConsent* consent = nullptr;
    Game::Managers::SaveDataManager* saveData = nullptr;
    Helpers::IAdMediationManager* ads = nullptr;

    void OnClickedClose();
    bool SettingsChanged() const { return m_settingsChanged; }

    static void Describe(Engine::FieldList<SettingsWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Switch { Vibration, Sfx, Music };
    void OnSwitchChanged(Switch which, bool value);
    static Engine::Task<void> RunPrivacyAction(Engine::Handle<SettingsWindow> self);
    static Engine::Task<void> RunCmpAction(Engine::Handle<SettingsWindow> self);
    Sdk::IUserConsent* Consent() const;
    Game::Managers::SaveDataManager* SaveData() const;
    Helpers::IAdMediationManager* Ads() const;
    Assets::Scripts::Game::Settings* Record() const;

    bool m_settingsChanged = false;
    int m_privacyListener = -1;
    int m_cmpListener = -1;
};

}  // namespace UI::Windows
