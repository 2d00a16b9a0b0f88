#include "ui/windows/LoseWindow.h"

#include <memory>

#include "common/extensions/EngineExtensions.h"
#include "core/EventManager.h"
#include "core/events/LevelEvents.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "flow/levels/LevelManager.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameAccess.h"

namespace Assets::Scripts::Game {

void LoseWindow::Describe(Engine::FieldList<LoseWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("retryButton", &LoseWindow::retryButton).Required();
    f.Field("skinButton", &LoseWindow::skinButton);
}

Helpers::IRewardedAdButton* LoseWindow::SkipButton() const { return UI::Windows::RewardedButtonOn(skinButton.Get()); }

void LoseWindow::Awake() {
    UIWindow::Awake();
    Engine::Handle<LoseWindow> self = this;
    if (Engine::Button* retry = retryButton.Get())
        Helpers::EngineExtensions::AddListener(*retry, [self] {
            if (LoseWindow* window = self.Get()) window->Retry();
        });
    if (Helpers::IRewardedAdButton* skip = SkipButton())
        skip->Create(
            [self] {
                if (LoseWindow* window = self.Get()) window->SetButtonsInteractable(false);
            },
            [self](bool watched) {
                if (LoseWindow* window = self.Get()) window->OnRVClosed(watched);
            });
}

void LoseWindow::OnEnable() {
    UIWindow::OnEnable();
    SetButtonsInteractable(true);
}

void LoseWindow::OnDisable() {
    UIWindow::OnDisable();
    SetButtonsInteractable(false);
}

void LoseWindow::Update() {
    UIWindow::Update();
    if (Engine::Input::BackPressed()) Retry();
}

void LoseWindow::SetButtonsInteractable(bool interactable) {
    if (Engine::Button* retry = retryButton.Get()) retry->SetInteractable(interactable);
    if (Helpers::IRewardedAdButton* skip = SkipButton()) skip->SetInteractable(interactable);
}

void LoseWindow::Retry() {
    // Once on its way out, a second press (or the back key) must not restart twice
    if (IsClosing || !GetGameObject()->ActiveSelf()) return;
    SetButtonsInteractable(false);
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::LoseScreenRetryEvent>());
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DeactivateUIElement(this);
}

void LoseWindow::OnRVClosed(bool watched) {
    if (!watched) {
        SetButtonsInteractable(true);
        return;
    }
    SetButtonsInteractable(false);
    if (auto* level = ::Game::Levels::LevelManager::Instance()) level->SkipLevel();
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DeactivateUIElement(this);
}

}  // namespace Assets::Scripts::Game
