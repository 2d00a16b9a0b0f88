#include "progression/skins/SkinComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "progression/skins/SkinSystem.h"

namespace Game::Skins {

void RegisterSkinTypes() { Engine::TypeRegistry::RegisterComponent<SkinSystem>("SkinSystem"); }

}  // namespace Game::Skins
