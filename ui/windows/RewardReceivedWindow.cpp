/*
 * Shows a reward for a moment while the game is paused. Create fills the display, starts the timer
 * and pauses; Update then asks for the close, and StartClose or OnDestroy resumes the game.
 * m_paused records that this window holds a pause, so whichever of the two comes first releases it
 * and the other does nothing.
 */
#include "ui/windows/RewardReceivedWindow.h"

#include "engine/core/GameObject.h"
#include "ui/components/RewardDisplay.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameAccess.h"

namespace Assets::Scripts::Game {

void RewardReceivedWindow::Describe(Engine::FieldList<RewardReceivedWindow>& f) {
    f.Inherit<Helpers::UIElement>();
    f.Field("m_closeTime", &RewardReceivedWindow::m_closeTime);
    f.Field("m_rewardDisplay", &RewardReceivedWindow::m_rewardDisplay);
}

void RewardReceivedWindow::Create(const Reward& reward) {
    // A display not set in the template is looked up among the children, inactive ones included.
    if (!m_rewardDisplay.Get()) m_rewardDisplay = GetGameObject()->GetComponentInChildren<RewardDisplay>(true);
    if (RewardDisplay* display = m_rewardDisplay.Get()) display->Create(reward);
    m_closeTimer.Start(m_closeTime);
    UI::Windows::PauseGame(true);
    m_paused = true;
}

void RewardReceivedWindow::Update() {
    m_closeTimer.UpdateUnscaled();
    if (!m_closeTimer.Elapsed()) return;
    // Stopped before closing, so the elapsed timer does not ask for the close again on a later
    // frame.
    m_closeTimer.Stop();
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->RemoveUIElement(this);
    else StartClose(Helpers::FinalAction::DestroySelf);
}

void RewardReceivedWindow::StartClose(Helpers::FinalAction finalAction) {
    UIElement::StartClose(finalAction);
    if (m_paused) UI::Windows::PauseGame(false);
    m_paused = false;
}

// Destroyed some other way (a scene change), the game must not stay paused
void RewardReceivedWindow::OnDestroy() {
    if (m_paused) UI::Windows::PauseGame(false);
    m_paused = false;
}

}  // namespace Assets::Scripts::Game
