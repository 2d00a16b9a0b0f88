#pragma once

namespace Game::Levels {

// Makes the level components known to templates: LevelPrefabLoader, ScenePrefabBase,
// BonusLevel, PremiumLevel, LevelManager. Once, at start-up
void RegisterLevelComponents();

}  // namespace Game::Levels
