#include "audio/AudioComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "audio/AudioManager.h"

namespace Game::Managers {

void RegisterAudioComponents() { Engine::TypeRegistry::RegisterComponent<AudioManager>("AudioManager"); }

}  // namespace Game::Managers
