/*
 * Offers two ways on from a lost level: Retry queues an event to play it again, and a watched
 * rewarded video skips it through the level manager. Both then have the UI manager deactivate the
 * window. Awake wires the buttons, and OnEnable resets the state for each showing. m_videoPending
 * ties the paths together: it is set when a video is asked for, blocks Retry meanwhile, and lets
 * OnRVClosed act once per video.
 */
#include "ui/windows/LoseWindow.h"

#include <memory>

#include "common/extensions/EngineExtensions.h"
#include "core/EventManager.h"
#include "core/events/LevelEvents.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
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
    // The callbacks capture a handle instead of this and test it when they run, so a video that
    // closes after the window is gone does nothing.
    Engine::Handle<LoseWindow> self = this;
    if (Engine::Button* retry = retryButton.Get())
        Helpers::EngineExtensions::AddListener(*retry, [self] {
            if (LoseWindow* window = self.Get()) window->Retry();
        });
    if (Helpers::IRewardedAdButton* skip = SkipButton())
        skip->Create(
            [self] {
                if (LoseWindow* window = self.Get()) {
                    window->m_videoPending = true;
                    window->SetButtonsInteractable(false);
                }
            },
            [self](bool watched) {
                if (LoseWindow* window = self.Get()) window->OnRVClosed(watched);
            });
}

void LoseWindow::OnEnable() {
    UIWindow::OnEnable();
    // A flag left over from an earlier showing would block Retry.
    m_videoPending = false;
    SetButtonsInteractable(true);
}

void LoseWindow::OnDisable() {
    UIWindow::OnDisable();
    SetButtonsInteractable(false);
}

void LoseWindow::Update() {
    UIWindow::Update();
    // Covers a video that ends without its close callback: it counts as not watched, so the
    // buttons come back. A callback arriving later finds the flag cleared and is ignored.
    if (m_videoPending && !UI::Windows::VideoOnItsWay(skinButton.Get())) OnRVClosed(false);
    if (Engine::Input::BackPressed()) Retry();
}

void LoseWindow::SetButtonsInteractable(bool interactable) {
    if (Engine::Button* retry = retryButton.Get()) retry->SetInteractable(interactable);
    if (Helpers::IRewardedAdButton* skip = SkipButton()) skip->SetInteractable(interactable);
}

void LoseWindow::Retry() {
    // Once on its way out, a second press (or the back key) must not restart twice; nor may
    // the back key restart under a video that may still skip the level
    if (IsClosing || !GetGameObject()->ActiveSelf() || m_videoPending) return;
    SetButtonsInteractable(false);
    Engine::Log::Info("UI", "The lose screen tries the level again");
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::LoseScreenRetryEvent>());
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DeactivateUIElement(this);
}

void LoseWindow::OnRVClosed(bool watched) {
    // Only the close of a video this window asked for, once
    if (!m_videoPending) return;
    m_videoPending = false;
    // A video broken off leaves the window open with both choices available again.
    if (!watched) {
        SetButtonsInteractable(true);
        return;
    }
    SetButtonsInteractable(false);
    if (auto* level = ::Game::Levels::LevelManager::Instance()) level->SkipLevel();
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DeactivateUIElement(this);
}

}  // namespace Assets::Scripts::Game
