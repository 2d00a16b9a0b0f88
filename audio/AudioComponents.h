#pragma once

namespace Game::Managers {

// Makes AudioManager known to templates; once, at start-up
void RegisterAudioComponents();

}  // namespace Game::Managers
