#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "engine/assets/TypeRegistry.h"

namespace Game::Managers {

void RegisterAudioComponents() { Engine::TypeRegistry::RegisterComponent<AudioManager>("AudioManager"); }

}  // namespace Game::Managers
