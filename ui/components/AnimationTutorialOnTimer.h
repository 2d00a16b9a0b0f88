#pragma once

#include <functional>
#include <vector>

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace UI::Components {

// A tutorial hint (the finger tapping the start button) that its object's animator plays while
// the object is active: shown until told otherwise, or for a while on game time
class AnimationTutorialOnTimer : public Engine::Behaviour {
public:
    // Raised when a timed display ends, before the hint hides; starts with one empty subscriber
    std::vector<std::function<void()>> OnHide{[] {}};

    bool IsVisible() const { return m_isVisible; }

    // Shown, hidden again (raising OnHide) after `duration` seconds of game time
    void ShowTutorialWithTimer(float duration);
    void ShowTutorialWithoutTimer();
    // Hidden at once, without OnHide
    void ForceHideTutorial();

    static void Describe(Engine::FieldList<AnimationTutorialOnTimer>&) {}

protected:
    void Update() override;

private:
    void Show();

    Helpers::Timer m_hideTimer;
    bool m_isVisible = false;
};

}  // namespace UI::Components
