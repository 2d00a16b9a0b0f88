/*
 * Runs the overlay shown during a run, fed by the save data, the window's configuration and the
 * pick-up events. Button listeners live from enable to disable, while the key and drop
 * subscriptions live from Start to OnDestroy. A collected key shows the key counter and starts a
 * timer, which Update counts down until it hides the counter again. The service functions are
 * called without a test for being set, so they must be in place before the window wakes.
 */
#include "ui/windows/GameWindow.h"

#include <type_traits>

#include "common/extensions/EngineExtensions.h"
#include "core/config/GameConfig.h"
#include "core/config/VibrationsConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/managers/GameManager.h"
#include "flow/managers/Services.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/player/Player.h"
#include "ui/components/CurrentLevelLabel.h"
#include "ui/components/LevelProgressBar.h"

namespace UI::Windows {

namespace {

using Game::Managers::Services;
namespace Extensions = Helpers::EngineExtensions;

constexpr const char* kDropCollectSound = "drop_collect";

// Takes handles to game objects and to components alike: a component is switched through the game
// object it sits on. The choice is made at compile time, because a game object is switched
// directly. An empty handle does nothing, which is what makes the optional counters safe to leave
// out.
template <class T>
void SetActive(const Engine::Handle<T>& handle, bool active) {
    if (T* found = handle.Get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) found->SetActive(active);
        else found->GetGameObject()->SetActive(active);
    }
}

bool IsThrowingKnifeEquipped() {
    Game::Managers::SaveDataManager* save = Services::Current().saveDataManager();
    return save && save->IsThrowingKnifeTutorialActive();
}

// Starts from the default of a freshly built configuration, so there is a vibration to play even
// when no configuration is set or it fails to load.
Data::Enums::VibrationType DropVibration() {
    Data::Enums::VibrationType vibration = Data::Configs::VibrationsConfig{}.dropCollected;
    const Data::Configs::GameConfig* config = Services::Current().gameConfig();
    if (config && config->VibrationsConfig.IsSet())
        if (auto vibrations = Engine::Assets::LoadConfig(config->VibrationsConfig))
            vibration = vibrations->dropCollected;
    return vibration;
}

}  // namespace

void GameWindow::Describe(Engine::FieldList<GameWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("currentLevelLabel", &GameWindow::currentLevelLabel).Required();
    f.Field("levelProgressBar", &GameWindow::levelProgressBar).Required();
    f.Field("coinDisplay", &GameWindow::coinDisplay);
    f.Field("keyDisplay", &GameWindow::keyDisplay);
    f.Field("restartButton", &GameWindow::restartButton).Required();
    f.Field("throwKnifeButton", &GameWindow::throwKnifeButton).Required();
}

void GameWindow::Awake() {
    const Data::Configs::GameConfig* config = Services::Current().gameConfig();
    if (config && config->GameWindowConfig.IsSet())
        _gameWindowConfig = Engine::Assets::LoadConfig(config->GameWindowConfig);
    // From here on the configuration is never null; OnEnable and OnKeyCollected read it without a
    // check.
    if (!_gameWindowConfig) _gameWindowConfig = std::make_shared<const Data::Configs::GameWindowConfig>();
    SetKeyDisplayShown(false);
    UIWindow::Awake();
}

void GameWindow::OnEnable() {
    ConnectButtons();
    // The tap area takes every press it covers, so it is there only when a tap throws a knife;
    // otherwise the presses are the sword's
    SetActive(throwKnifeButton, IsThrowingKnifeEquipped());
    if (Components::CurrentLevelLabel* label = currentLevelLabel.Get()) label->UpdateLabelInfo();
    if (Components::LevelProgressBar* bar = levelProgressBar.Get()) {
        bar->UpdateLevelLabel();
        bar->UpdateCurrentLevelProgress();
    }
    Game::Managers::SaveDataManager* save = Services::Current().saveDataManager();
    const int won = save ? save->Data().m_levelCount : 0;
    // The counter appears once the won levels reach the threshold: with a threshold of 3 it is
    // hidden after 2 wins and shown from the third on. Without save data the count is taken as 0.
    SetActive(coinDisplay, won >= _gameWindowConfig->levelShowCoinDisplay);
    UIWindow::OnEnable();
}

void GameWindow::OnDisable() {
    DisconnectButtons();
    UIWindow::OnDisable();
}

void GameWindow::Start() {
    // Kept for the window's whole life: a key picked up while the overlay is hidden between
    // two runs still restarts the display
    Engine::Handle<GameWindow> self = this;
    // The callback holds a handle instead of the bare pointer, so a call that comes after the
    // window is gone finds null and does nothing.
    m_keySubscription = Game::Pickups::Collectable::OnKeyCollected.Add([self] {
        if (GameWindow* window = self.Get()) window->OnKeyCollected();
    });
    m_dropSubscription = Game::Pickups::DroppedObject::OnDropCollected.Add([self] {
        if (GameWindow* window = self.Get()) window->OnDropCollected();
    });
}

void GameWindow::OnDestroy() {
    if (m_keySubscription >= 0) Game::Pickups::Collectable::OnKeyCollected.Remove(m_keySubscription);
    if (m_dropSubscription >= 0) Game::Pickups::DroppedObject::OnDropCollected.Remove(m_dropSubscription);
    // -1 marks "not subscribed", so a second pass removes nothing.
    m_keySubscription = m_dropSubscription = -1;
}

void GameWindow::Update() {
    // Real time: slow motion must not hold the counter on screen
    _timerDisableKeyDisplay.UpdateUnscaled();
    if (_timerDisableKeyDisplay.Elapsed()) {
        // Ends this showing of the counter; the next key starts the timer afresh.
        _timerDisableKeyDisplay.Stop();
        SetKeyDisplayShown(false);
    }
    // Read anew each frame, as progress along the path changes without an event to this window.
    if (Components::LevelProgressBar* bar = levelProgressBar.Get()) bar->UpdateCurrentLevelProgress();
    UIWindow::Update();
}

void GameWindow::ConnectButtons() {
    // Drops earlier listeners first, so that connecting twice cannot leave two on one button and
    // make a single tap throw or restart twice.
    DisconnectButtons();
    Engine::Handle<GameWindow> self = this;
    if (Engine::Button* button = throwKnifeButton.Get())
        m_throwListener = Extensions::AddListener(*button, [self] {
            if (GameWindow* window = self.Get()) window->ThrowKnife();
        });
    if (Engine::Button* button = restartButton.Get())
        m_restartListener = Extensions::AddListener(*button, [self] {
            if (GameWindow* window = self.Get()) window->RestartLevel();
        });
}

void GameWindow::DisconnectButtons() {
    if (Engine::Button* button = throwKnifeButton.Get(); button && m_throwListener >= 0)
        Extensions::RemoveListener(*button, m_throwListener);
    if (Engine::Button* button = restartButton.Get(); button && m_restartListener >= 0)
        Extensions::RemoveListener(*button, m_restartListener);
    // Cleared even when a button no longer exists, so that an old id is not used on a later
    // connect.
    m_throwListener = m_restartListener = -1;
}

void GameWindow::SetKeyDisplayShown(bool shown) { SetActive(keyDisplay, shown); }

bool GameWindow::IsKeyDisplayShown() const {
    Engine::GameObject* display = keyDisplay.Get();
    return display && display->ActiveSelf();
}

// Each key starts the full duration again. With a duration of 2 seconds, keys at 0 and 1.5 seconds
// keep the counter up until 3.5.
void GameWindow::OnKeyCollected() {
    SetKeyDisplayShown(true);
    _timerDisableKeyDisplay.Start(_gameWindowConfig->disableKeyDisplayDuration);
}

void GameWindow::OnDropCollected() {
    auto& services = Services::Current();
    services.playSound(kDropCollectSound);
    services.vibrate(DropVibration());
}

void GameWindow::ThrowKnife() {
    // The cast gives null both for no player and for a player of another class, and the tap then
    // does nothing.
    if (auto* player = dynamic_cast<Game::Players::Player*>(Services::Current().player())) player->TryThrowKnife();
}

void GameWindow::RestartLevel() {
    Game::Managers::GameManager* game = Game::Managers::GameManager::Instance();
    if (!game) return;
    // Reported before the reload starts, so the level index is read while the level being given up
    // is still the current one.
    if (Helpers::IAnalyticsManager* analytics = game->Analytics())
        analytics->OnLevelRestart(Services::Current().currentLevelIndex());
    // The task runs on by itself; a failed load is logged by the level loader
    game->RestartLevel();
}

}  // namespace UI::Windows
