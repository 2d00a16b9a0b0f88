#pragma once

namespace Game::Skins {

// The skin components under the names templates give them, the sword skins' models, and the
// level-naming probe that finds a try-skin trigger in a level
void RegisterSkinTypes();

}  // namespace Game::Skins
