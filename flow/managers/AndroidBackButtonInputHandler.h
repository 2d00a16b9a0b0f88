#pragma once

#include "engine/core/Behaviour.h"

namespace UI::Managers {
class IWindowManager;
}  // namespace UI::Managers

namespace Game::Managers {

// The system back key (Escape) outside pop-ups: during a run it restarts the level, in the
// lobby it asks whether to quit
class AndroidBackButtonInputHandler : public Engine::Behaviour {
public:
    static constexpr const char* kQuitTitle = "Quit?";
    static constexpr const char* kQuitMessage = "Do you want to quit the game?";

protected:
    void Update() override;

private:
    static void AskToQuit(::UI::Managers::IWindowManager& windowManager);
};

}  // namespace Game::Managers
