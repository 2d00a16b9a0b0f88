#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace Game::Debug {

// The hidden corner that opens the testers' menu: raises OnClick once for every tap on its
// object (a press and a release on it). Only development builds keep it active
class CheatActivator : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    Engine::UiEvent<>& OnClick() { return m_onClick; }

    void OnPointerClick(Engine::PointerEventData& event) override;

protected:
    void Awake() override;

private:
    Engine::UiEvent<> m_onClick;
};

}  // namespace Game::Debug
