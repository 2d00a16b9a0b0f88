#pragma once

#include <memory>

#include "core/Timer.h"
#include "core/config/GameWindowConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "ui/windows/UIWindow.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace UI::Components {
class CurrentLevelLabel;
class LevelProgressBar;
}  // namespace UI::Components

namespace UI::Windows {

// The overlay of a run: the level number, the progress along the path, the coin counter, the
// key counter shown for a while after each key, the restart button, and with the throwing
// knife the tap area that throws it
class GameWindow : public Helpers::UIWindow {
public:
    Engine::Handle<Components::CurrentLevelLabel> currentLevelLabel;
    Engine::Handle<Components::LevelProgressBar> levelProgressBar;
    // The objects of the coin and key counters
    Engine::Handle<Engine::GameObject> coinDisplay;
    Engine::Handle<Engine::GameObject> keyDisplay;
    Engine::Handle<Engine::Button> restartButton;
    Engine::Handle<Engine::Button> throwKnifeButton;

    // Shows the key counter for the configured while, counted again from now
    void OnKeyCollected();
    void OnDropCollected();
    // Reports the restart and reloads the level
    void RestartLevel();
    void ThrowKnife();

    bool IsKeyDisplayShown() const;

    static void Describe(Engine::FieldList<GameWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ConnectButtons();
    void DisconnectButtons();
    void SetKeyDisplayShown(bool shown);

    std::shared_ptr<const Data::Configs::GameWindowConfig> _gameWindowConfig;
    Helpers::Timer _timerDisableKeyDisplay;
    int m_restartListener = -1;
    int m_throwListener = -1;
    int m_keySubscription = -1;
    int m_dropSubscription = -1;
};

}  // namespace UI::Windows
