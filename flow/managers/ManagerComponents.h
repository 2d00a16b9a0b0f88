#pragma once

namespace Game::Managers {

// Makes the game manager's components known to templates: GameManager, LoadingPanel,
// AndroidBackButtonInputHandler. Once, at start-up
void RegisterManagerComponents();

}  // namespace Game::Managers
