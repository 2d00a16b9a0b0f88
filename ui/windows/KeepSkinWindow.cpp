/*
 * Offers the player a skin in return for a rewarded video and carries the offer through to the
 * saved reward. The reward arrives through Enable; pressing the video button marks a video as
 * pending and locks both buttons, and OnRVClosed settles the result. A watched video gives and
 * saves the reward, opens the reward window and closes this one, while an unwatched one unlocks
 * the buttons for another try.
 */
#include "ui/windows/KeepSkinWindow.h"

#include "common/extensions/EngineExtensions.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/components/RewardDisplay.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameAccess.h"

namespace UI::Windows {

using Assets::Scripts::Game::Reward;

void KeepSkinWindow::Describe(Engine::FieldList<KeepSkinWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("m_rvButton", &KeepSkinWindow::m_rvButton).Required();
    f.Field("m_skinRewardDisplay", &KeepSkinWindow::m_skinRewardDisplay);
    f.Field("m_buttonClose", &KeepSkinWindow::m_buttonClose).Required();
    f.Field("headerText", &KeepSkinWindow::headerText);
    f.Field("keepText", &KeepSkinWindow::keepText);
    f.Field("buttonText", &KeepSkinWindow::buttonText);
    f.Field("keepButtonText", &KeepSkinWindow::keepButtonText);
}

Helpers::IRewardedAdButton* KeepSkinWindow::VideoButton() const { return RewardedButtonOn(m_rvButton.Get()); }

void KeepSkinWindow::Awake() {
    UIWindow::Awake();
    Engine::Handle<KeepSkinWindow> self = this;
    // Wired once for the window's life; the handle guards both callbacks against a window that is
    // already gone.
    if (Helpers::IRewardedAdButton* video = VideoButton())
        video->Create(
            [self] {
                KeepSkinWindow* window = self.Get();
                if (!window) return;
                window->m_videoPending = true;
                window->SetButtonsInteractable(false);
            },
            [self](bool watched) {
                if (KeepSkinWindow* window = self.Get()) window->OnRVClosed(watched);
            });
    if (Engine::Button* close = m_buttonClose.Get())
        Helpers::EngineExtensions::AddListener(*close, [self] {
            if (KeepSkinWindow* window = self.Get()) window->CloseAction();
        });
    if (Engine::Text* header = headerText.Get()) header->SetText(keepText);
    if (Engine::Text* label = buttonText.Get()) label->SetText(keepButtonText);
}

void KeepSkinWindow::OnEnable() {
    UIWindow::OnEnable();
    // Reset on each enable, so a window shown again can be closed again.
    m_closed = false;
    m_videoPending = false;
    SetButtonsInteractable(true);
}

void KeepSkinWindow::OnDisable() {
    UIWindow::OnDisable();
    SetButtonsInteractable(false);
}

void KeepSkinWindow::Update() {
    UIWindow::Update();
    // Some failed videos bring no close callback. Polling here keeps the buttons from staying
    // locked after one.
    if (m_videoPending && !VideoOnItsWay(m_rvButton.Get())) OnRVClosed(false);
    if (Engine::Input::BackPressed()) CloseAction();
}

void KeepSkinWindow::Enable(const Reward& reward) {
    m_reward = reward;
    if (auto* display = m_skinRewardDisplay.Get()) display->Create(reward);
}

void KeepSkinWindow::SetButtonsInteractable(bool interactable) {
    if (Helpers::IRewardedAdButton* video = VideoButton()) video->SetInteractable(interactable);
    if (Engine::Button* close = m_buttonClose.Get()) close->SetInteractable(interactable);
}

void KeepSkinWindow::CloseAction() {
    // Both the close button and the back key come through here, so neither can take the window
    // away while a video may still earn the reward.
    if (m_videoPending) return;
    SetButtonsInteractable(false);
    Close();
}

void KeepSkinWindow::Close() {
    if (m_closed) return;
    m_closed = true;
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->RemoveUIElement(this);
}

void KeepSkinWindow::OnRVClosed(bool watched) {
    // The callback and the poll in Update can both report the same video; the first clears the
    // flag and the second stops here.
    if (!m_videoPending) return;
    m_videoPending = false;
    if (!watched || !m_reward) {
        SetButtonsInteractable(true);
        return;
    }
    SetButtonsInteractable(false);
    // Copied out and cleared before it is given, so the same offer cannot pay out twice, while the
    // copy still serves the reward window below.
    Reward reward = *m_reward;
    m_reward.reset();
    if (auto* save = SaveData()) {
        save->GiveReward(reward, RewardedPlacementOf(m_rvButton.Get()), 0.0f);
        save->Save();
    }
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->OpenRewardReceivedWindow(reward);
    Close();
}

}  // namespace UI::Windows
