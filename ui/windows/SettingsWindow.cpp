/*
 * Lets the player change the vibration, sound and music switches and reopen the consent dialogs.
 * OnEnable copies the save record into the switches and connects the consent buttons;
 * OnSwitchChanged writes a change straight into the record in memory, and OnDisable saves it. The
 * consent actions are coroutines that wait for a dialog and may outlast the window, so they hold a
 * handle and look the window up again afterwards. Consent, SaveData and Ads choose between an
 * object set on the window and the game manager's.
 */
#include "ui/windows/SettingsWindow.h"

#include "common/async/Tasks.h"
#include "core/save/SaveDataManager.h"
#include "core/save/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "flow/managers/GameManager.h"
#include "flow/managers/Services.h"
#include "sdk/IUserConsent.h"
#include "services/IAdMediationManager.h"
#include "ui/components/NoInternetLabel.h"
#include "ui/managers/UIManager.h"

namespace UI::Windows {
namespace {

constexpr const char* kToggleSound = "toggle";

// White, clear while the setting is on and opaque while it is off
void ShowOverlay(const Engine::Handle<Engine::UiImage>& overlay, bool settingOn) {
    if (Engine::UiImage* image = overlay.Get()) image->SetColor({1.0f, 1.0f, 1.0f, settingOn ? 0.0f : 1.0f});
}

}  // namespace

void SettingsWindow::Describe(Engine::FieldList<SettingsWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("m_toggleVibration", &SettingsWindow::m_toggleVibration);
    f.Field("m_toggleSFX", &SettingsWindow::m_toggleSFX);
    f.Field("m_toggleMusic", &SettingsWindow::m_toggleMusic);
    f.Field("m_objVibration", &SettingsWindow::m_objVibration);
    f.Field("m_objSFX", &SettingsWindow::m_objSFX);
    f.Field("m_objMusic", &SettingsWindow::m_objMusic);
    f.Field("m_buttonClose", &SettingsWindow::m_buttonClose);
    f.Field("showConsentFlowBtn", &SettingsWindow::showConsentFlowBtn);
    f.Field("cmpHandler", &SettingsWindow::cmpHandler);
    f.Field("cmpButton", &SettingsWindow::cmpButton);
    f.Field("wndRoot", &SettingsWindow::wndRoot);
    f.Field("defaultWndHeight", &SettingsWindow::defaultWndHeight);
    f.Field("cmpWndHeight", &SettingsWindow::cmpWndHeight);
    f.Field("cmpNoInternetLabel", &SettingsWindow::cmpNoInternetLabel);
}

// An object set on the window wins. Otherwise the result is null while there is no game manager,
// so callers have to test it.
Sdk::IUserConsent* SettingsWindow::Consent() const {
    if (consent) return consent;
    auto* game = Game::Managers::GameManager::Instance();
    return game ? game->Sdks().consent : nullptr;
}

Game::Managers::SaveDataManager* SettingsWindow::SaveData() const {
    return saveData ? saveData : Game::Managers::GameManager::GetSaveDataManager();
}

Helpers::IAdMediationManager* SettingsWindow::Ads() const {
    if (ads) return ads;
    auto* game = Game::Managers::GameManager::Instance();
    return game ? game->AppLovinManager() : nullptr;
}

// Creates the settings with their default values when the save has none yet, so null means only
// that there is no save data at all. The pointer leads into the save data itself: writing through
// it changes what the next Save stores.
Assets::Scripts::Game::Settings* SettingsWindow::Record() const {
    Game::Managers::SaveDataManager* data = SaveData();
    if (!data) return nullptr;
    auto& settings = data->Data().m_settings;
    if (!settings) settings.emplace();
    return &*settings;
}

void SettingsWindow::Awake() {
    UIWindow::Awake();
    // The label starts hidden; RunCmpAction is what shows it.
    if (UI::Components::NoInternetLabel* label = cmpNoInternetLabel.Get()) label->Hide();
    OutOfBoundsReaction = Helpers::WndOutOfBoundsReaction::Disable;
    // A toggle missing from the template is skipped. The captured Switch value tells the shared
    // handler which setting changed.
    auto connect = [this](const Engine::Handle<Engine::Toggle>& toggle, Switch which) {
        if (Engine::Toggle* control = toggle.Get())
            control->OnValueChanged().AddListener([this, which](bool value) { OnSwitchChanged(which, value); });
    };
    connect(m_toggleVibration, Switch::Vibration);
    connect(m_toggleSFX, Switch::Sfx);
    connect(m_toggleMusic, Switch::Music);
    if (Engine::Button* close = m_buttonClose.Get()) close->OnClick().AddListener([this] { OnClickedClose(); });
}

void SettingsWindow::OnEnable() {
    UIWindow::OnEnable();
    m_settingsChanged = false;
    // Stands in when there is no save data, so the switches still show sensible positions. It is
    // declared outside the loop because record may point to it until the rows are done.
    Assets::Scripts::Game::Settings defaults;
    const Assets::Scripts::Game::Settings* record = Record();
    if (!record) record = &defaults;
    struct Row {
        const Engine::Handle<Engine::Toggle>& toggle;
        const Engine::Handle<Engine::UiImage>& overlay;
        bool on;
    };
    for (const Row& row :
         {Row{m_toggleVibration, m_objVibration, record->vibration}, Row{m_toggleSFX, m_objSFX, record->sfxOn},
          Row{m_toggleMusic, m_objMusic, record->musicOn}}) {
        // Set without notifying: a normal change would run OnSwitchChanged, which plays the toggle
        // sound and marks the settings as changed just because the window opened. The overlay
        // therefore has to be updated by hand on the next line.
        if (Engine::Toggle* toggle = row.toggle.Get()) toggle->SetIsOnWithoutNotify(row.on);
        ShowOverlay(row.overlay, row.on);
    }

    // Each showing connects the two consent buttons anew, so a press starts one dialog only
    // (whatever else listens to them, a click tracker, stays)
    Engine::Handle<SettingsWindow> self = this;
    if (Engine::Button* privacy = showConsentFlowBtn.Get()) {
        privacy->GetGameObject()->SetActive(false);
        // Removing by the stored id takes away only the listener this window added at its previous
        // showing.
        privacy->OnClick().RemoveListener(m_privacyListener);
        m_privacyListener =
            privacy->OnClick().AddListener([self] { Orvek::Common::Async::Tasks::Catch(RunPrivacyAction(self)); });
    }
    if (Engine::Button* cmp = cmpButton.Get()) {
        cmp->OnClick().RemoveListener(m_cmpListener);
        m_cmpListener = cmp->OnClick().AddListener([self] { Orvek::Common::Async::Tasks::Catch(RunCmpAction(self)); });
    }
    Sdk::IUserConsent* module = Consent();
    // One answer decides both the height and the consent block, so they cannot disagree: with the
    // default sizes the window is 900 by 1150 with the block and 900 by 930 without it.
    bool offerCmp = module && module->NeedShowCmpButton();
    if (Engine::RectTransform* root = wndRoot.Get())
        root->SetSizeDelta({900.0f, offerCmp ? cmpWndHeight : defaultWndHeight});
    if (Engine::GameObject* handler = cmpHandler.Get()) handler->SetActive(offerCmp);
    if (Engine::Button* privacy = showConsentFlowBtn.Get()) privacy->GetGameObject()->SetActive(true);
}

void SettingsWindow::OnDisable() {
    UIWindow::OnDisable();
    // The flag marks that a switch was touched, not that a value differs: turning music off and on
    // again still saves. Opening and closing the window without a change writes nothing.
    if (!m_settingsChanged) return;
    m_settingsChanged = false;
    if (Game::Managers::SaveDataManager* data = SaveData()) data->Save();
}

void SettingsWindow::Update() {
    UIWindow::Update();
    // The back key counts only while the window is really visible, parents included.
    if (!Engine::Input::BackPressed() || !GetGameObject()->ActiveInHierarchy()) return;
    // A consent dialog opened from here lies over the window and ends only by its own buttons
    if (Sdk::IUserConsent* module = Consent(); module && module->IsDialogShown()) return;
    OnClickedClose();
}

void SettingsWindow::OnClickedClose() {
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DeactivateUIElement(this);
}

// The switch sound comes first, so turning the sound effects off still clicks once
void SettingsWindow::OnSwitchChanged(Switch which, bool value) {
    const auto& play = Game::Managers::Services::Current().playSound;
    if (play) play(kToggleSound);
    // Without a record the overlay still follows the switch, but the choice is not kept.
    Assets::Scripts::Game::Settings* record = Record();
    switch (which) {
        case Switch::Vibration:
            if (record) record->vibration = value;
            ShowOverlay(m_objVibration, value);
            break;
        case Switch::Sfx:
            if (record) record->sfxOn = value;
            ShowOverlay(m_objSFX, value);
            break;
        case Switch::Music:
            if (record) record->musicOn = value;
            ShowOverlay(m_objMusic, value);
            break;
    }
    m_settingsChanged = true;
}

// Static and given a handle by value, so the coroutine's own copy stays valid through the wait
// even if the window is destroyed. The window pointer taken at the start must not be used after
// the co_await.
Engine::Task<void> SettingsWindow::RunPrivacyAction(Engine::Handle<SettingsWindow> self) {
    SettingsWindow* window = self.Get();
    Sdk::IUserConsent* module = window ? window->Consent() : nullptr;
    if (!module) co_return;
    // Disabled until the dialog ends, so a second press cannot open another one on top.
    if (Engine::Button* button = window->showConsentFlowBtn.Get()) button->SetInteractable(false);
    // Fetched before the wait, since the window may no longer be there to ask afterwards. Both
    // this pointer and module are used after the dialog, so the objects behind them must outlive
    // it.
    Helpers::IAdMediationManager* ads = window->Ads();
    if (ads) ads->HideBanner();
    auto dialog = module->ShowGdprDialog(true);
    co_await dialog;
    if (!module->GdprConsent() && ads) ads->ShowBottomBanner();
    // Looked up anew: if the window was destroyed during the dialog, there is no button left to
    // enable.
    if (SettingsWindow* still = self.Get())
        if (Engine::Button* button = still->showConsentFlowBtn.Get()) button->SetInteractable(true);
}

// Follows the same pattern as RunPrivacyAction, with the button disabled around the wait and the
// window looked up again after it, but leaves the ad banner alone.
Engine::Task<void> SettingsWindow::RunCmpAction(Engine::Handle<SettingsWindow> self) {
    SettingsWindow* window = self.Get();
    Sdk::IUserConsent* module = window ? window->Consent() : nullptr;
    if (!module) co_return;
    if (Engine::Button* button = window->cmpButton.Get()) button->SetInteractable(false);
    auto dialog = module->ShowCmpFromSettings();
    co_await dialog;
    SettingsWindow* still = self.Get();
    // The remaining steps touch only the window's own controls, so a destroyed window ends the
    // action here.
    if (!still) co_return;
    if (Engine::Button* button = still->cmpButton.Get()) button->SetInteractable(true);
    if (!module->GdprConsent())
        if (UI::Components::NoInternetLabel* label = still->cmpNoInternetLabel.Get()) label->Show();
}

}  // namespace UI::Windows
