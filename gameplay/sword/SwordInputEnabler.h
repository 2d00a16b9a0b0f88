#pragma once

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Game::Players {

class Sword;
class SwordCollisionHandler;

// Gives the sword its input back a moment after a blocked hit took it away
class SwordInputEnabler : public Engine::Behaviour {
public:
    // After `delay` seconds of real time (not negative) the sword takes the pointer again and
    // its collision handler is switched back on; a second call restarts the wait
    void EnableInput(float delay);

    bool IsWaiting() const { return m_timerEnableInput.State() == Helpers::TimerState::Running; }

    static void Describe(Engine::FieldList<SwordInputEnabler>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    Helpers::Timer m_timerEnableInput;
    Engine::Handle<Sword> m_sword;
    Engine::Handle<SwordCollisionHandler> m_swordCollisionHandler;
};

}  // namespace Game::Players
