/*
 * Runs the lobby shown before a run: it fits the visible elements to the player's progress, opens
 * the settings and shop pop-ups, and starts the level. Each enable connects the buttons, applies
 * the progress thresholds and refreshes the level label and bar; each disable removes the
 * listeners. ShowButtons, HideButtons and UpdateToWeaponSelection let other code adjust an open
 * lobby. Awake must come first, since it provides the configuration that the thresholds are read
 * from, and the service functions must be set by then because they are called without a test.
 */
#include "ui/windows/LobbyWindow.h"

#include "common/extensions/EngineExtensions.h"
#include "core/config/GameConfig.h"
#include "core/config/UIPrefabsConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/player/Player.h"
#include "ui/components/CurrentLevelLabel.h"
#include "ui/components/LobbyTutorialsHandler.h"
#include "ui/components/LocationLevelsBar.h"
#include "ui/managers/UIManager.h"

namespace UI::Windows {

namespace {

using Data::Configs::UIPrefabsConfig;
using Game::Managers::Services;
namespace Extensions = Helpers::EngineExtensions;

// Above the lobby among the pop-ups, which hold back the start of a run while they are open
constexpr int kPopupLayer = 3;

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// For component handles: switches the whole object the component sits on. Bare objects go to the
// overload above, which is why a caller holding an object handle passes the result of Get().
template <class T>
void SetActive(const Engine::Handle<T>& component, bool active) {
    if (T* found = component.Get()) found->GetGameObject()->SetActive(active);
}

// The unique window of a UI prefabs configuration key on the pop-up layer; null (the window
// manager reports a missing template once) when there is none
Helpers::UIElement* OpenPopup(Engine::AssetRef<Engine::Template> UIPrefabsConfig::*key, const char* keyName) {
    UI::Managers::UIManager* manager = UI::Managers::UIManager::Instance();
    if (!manager) return nullptr;
    // The key is a pointer to a member of the prefabs configuration, so one function serves every
    // pop-up; the name goes along as text for the manager.
    auto prefab = manager->WindowTemplate(key, keyName);
    return prefab ? manager->ActivateUniqueUIElement(*prefab, Helpers::UILifeTime::Permanent, false, kPopupLayer)
                  : nullptr;
}

}  // namespace

void LobbyWindow::Describe(Engine::FieldList<LobbyWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("currentLevelLabel", &LobbyWindow::currentLevelLabel).Required();
    f.Field("locationLevelsBar", &LobbyWindow::locationLevelsBar).Required();
    f.Field("lobbyTutorialsHandler", &LobbyWindow::lobbyTutorialsHandler).Required();
    f.Field("coinDisplay", &LobbyWindow::coinDisplay);
    f.Field("startGameButton", &LobbyWindow::startGameButton).Required();
    f.Field("settingsButton", &LobbyWindow::settingsButton).Required();
    f.Field("shopButton", &LobbyWindow::shopButton).Required();
}

void LobbyWindow::Awake() {
    UIWindow::Awake();
    const Data::Configs::GameConfig* config = Services::Current().gameConfig();
    if (config && config->LobbyWindowConfig.IsSet()) m_config = Engine::Assets::LoadConfig(config->LobbyWindowConfig);
    // Without one every element shows from the first level on
    if (!m_config) m_config = std::make_shared<const Data::Configs::LobbyWindowConfig>();
}

void LobbyWindow::OnEnable() {
    ConnectButtons();
    ShowForProgress();
    if (Components::CurrentLevelLabel* label = currentLevelLabel.Get()) label->UpdateLabelInfo();
    if (Components::LocationLevelsBar* bar = locationLevelsBar.Get())
        bar->TryUpdateLevels(Services::Current().currentLevelIndex());
    UIWindow::OnEnable();
}

void LobbyWindow::OnDisable() {
    DisconnectButtons();
    UIWindow::OnDisable();
}

void LobbyWindow::ConnectButtons() {
    DisconnectButtons();
    Engine::Handle<LobbyWindow> self = this;
    // Connects one button to one member function and returns the listener's id. The inner callback
    // copies the handle and the action because it outlives this call; the outer capture by
    // reference is used only while ConnectButtons runs.
    auto connect = [&self](const Engine::Handle<Engine::Button>& handle, void (LobbyWindow::*action)()) {
        Engine::Button* button = handle.Get();
        // The same -1 that DisconnectButtons takes for "nothing to remove".
        if (!button) return -1;
        return Extensions::AddListener(*button, [self, action] {
            if (LobbyWindow* lobby = self.Get()) (lobby->*action)();
        });
    };
    m_settingsListener = connect(settingsButton, &LobbyWindow::OpenSettings);
    m_shopListener = connect(shopButton, &LobbyWindow::OpenShop);
    m_startListener = connect(startGameButton, &LobbyWindow::StartGame);
}

void LobbyWindow::DisconnectButtons() {
    // Takes the id by reference and clears it in every case, so a repeated disconnect is harmless
    // and ConnectButtons can begin with one.
    auto disconnect = [](const Engine::Handle<Engine::Button>& handle, int& listener) {
        if (Engine::Button* button = handle.Get(); button && listener >= 0)
            Extensions::RemoveListener(*button, listener);
        listener = -1;
    };
    disconnect(settingsButton, m_settingsListener);
    disconnect(shopButton, m_shopListener);
    disconnect(startGameButton, m_startListener);
}

// Compares the won levels with a threshold for each optional element. With a shop threshold of 3,
// the shop button is hidden at 2 wins and shown at 3; a threshold of 0 shows an element from the
// start. Without save data the count is 0. The level label, the levels bar and the hints do not
// depend on progress.
void LobbyWindow::ShowForProgress() {
    Game::Managers::SaveDataManager* save = Services::Current().saveDataManager();
    const int won = save ? save->Data().m_levelCount : 0;
    SetActive(currentLevelLabel, true);
    SetActive(shopButton, won >= m_config->levelShowShopButton);
    SetActive(coinDisplay.Get(), won >= m_config->levelShowCoinDisplay);
    SetActive(settingsButton, won >= m_config->levelShowSettingsButton);
    SetActive(locationLevelsBar, true);
    SetActive(lobbyTutorialsHandler, true);
    // The hints follow the weapon the level starts with, not the one of the last opening
    if (Components::LobbyTutorialsHandler* tutorials = lobbyTutorialsHandler.Get())
        tutorials->UpdateThrowingKnifeTutorialActivity();
}

void LobbyWindow::ShowButtons() {
    Components::LobbyTutorialsHandler* tutorials = lobbyTutorialsHandler.Get();
    // Brought up to date before the hints are shown, so that they appear in the right state.
    if (tutorials) tutorials->UpdateStartAndDrawCycleActivity();
    SetActive(lobbyTutorialsHandler, true);
    SetActive(shopButton, true);
}

void LobbyWindow::HideButtons() {
    SetActive(lobbyTutorialsHandler, false);
    SetActive(shopButton, false);
}

// Repeats just the weapon step of ShowForProgress, so the hints can follow a new weapon without
// the lobby being opened again.
void LobbyWindow::UpdateToWeaponSelection() {
    if (Components::LobbyTutorialsHandler* tutorials = lobbyTutorialsHandler.Get())
        tutorials->UpdateThrowingKnifeTutorialActivity();
}

void LobbyWindow::StartGame() {
    auto& services = Services::Current();
    // The press is dropped without a trace when a run may not start, so neither the level nor the
    // knife below is touched.
    if (!services.canStartGame()) return;
    Engine::Log::Info("UI", "The lobby's start button starts the run");
    if (Game::Levels::LevelManager* level = Game::Levels::LevelManager::Instance()) level->StartGameplay();
    // Comes after the start of the level, so that the press that begins the run also tries the
    // first throw. The player decides whether a knife leaves; a missing player or one of another
    // class is skipped.
    if (auto* player = dynamic_cast<Game::Players::Player*>(services.player())) player->TryThrowKnife();
}

void LobbyWindow::OpenSettings() { OpenPopup(&UIPrefabsConfig::SettingsWindow, "SettingsWindow"); }

void LobbyWindow::OpenShop() {
    Helpers::UIElement* shop = OpenPopup(&UIPrefabsConfig::ShopWindow, "ShopWindow");
    // The shop is reached through its role interface, so the lobby needs no knowledge of the
    // window's class. When no shop opened, the cast of null gives null and nothing is called.
    if (auto* role = dynamic_cast<IShopWindowRole*>(shop)) role->Enable();
}

}  // namespace UI::Windows
