#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace Game::Debug {

// The hidden corner that opens the testers' menu: raises OnClick once for every tap that goes
// down and comes up inside its rectangle. It watches the pointer rather than taking the tap,
// so a button of the game under the corner still gets its clicks. Only development builds keep
// it active
class CheatActivator : public Engine::Behaviour {
public:
    Engine::UiEvent<>& OnClick() { return m_onClick; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::UiEvent<> m_onClick;
    bool m_pressInside = false;
};

}  // namespace Game::Debug
