#pragma once

namespace Game::Skins {

// The skin system's component type, under the name templates give it
void RegisterSkinTypes();

}  // namespace Game::Skins
