#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace UI::Components {

class AnimationTutorialOnTimer;

// The lobby's hints: the finger and the label with its arrow pointing at the start button,
// or, when the throwing knife is the equipped weapon, the hint on how to throw it
class LobbyTutorialsHandler : public Engine::Behaviour {
public:
    Engine::Handle<AnimationTutorialOnTimer> startGameFinger;
    Engine::Handle<Engine::GameObject> startGameLabelAndArrow;
    Engine::Handle<Engine::GameObject> throwingKnife;

    void UpdateThrowingKnifeTutorialActivity();
    void UpdateStartAndDrawCycleActivity();

    static void Describe(Engine::FieldList<LobbyTutorialsHandler>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsThrowingKnifeEquipped();

    // The place of this handler's subscriber in the finger's OnHide, -1 while not subscribed
    int m_onHideSlot = -1;
};

}  // namespace UI::Components
