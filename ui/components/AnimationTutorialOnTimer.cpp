#include "ui/components/AnimationTutorialOnTimer.h"

#include "engine/core/GameObject.h"

namespace UI::Components {

void AnimationTutorialOnTimer::Show() {
    GetGameObject()->SetActive(true);
    m_isVisible = true;
}

void AnimationTutorialOnTimer::ShowTutorialWithTimer(float duration) {
    Show();
    m_hideTimer.Start(duration);
}

void AnimationTutorialOnTimer::ShowTutorialWithoutTimer() {
    m_hideTimer.Stop();
    Show();
}

void AnimationTutorialOnTimer::ForceHideTutorial() {
    m_hideTimer.Stop();
    m_isVisible = false;
    GetGameObject()->SetActive(false);
}

void AnimationTutorialOnTimer::Update() {
    // Game time: the hint waits out slow motion and a paused game with the rest of the level
    m_hideTimer.Update();
    if (!m_hideTimer.Elapsed()) return;
    m_hideTimer.Stop();
    // A copy: a subscriber may subscribe or leave while it is told
    std::vector<std::function<void()>> subscribers = OnHide;
    for (const auto& subscriber : subscribers)
        if (subscriber) subscriber();
    ForceHideTutorial();
}

}  // namespace UI::Components
