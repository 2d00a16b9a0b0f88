#pragma once

namespace Game::Levels {

// Makes the level components known to templates: LevelPrefabLoader, ScenePrefabBase,
// BonusLevel, PremiumLevel. Once, at start-up
void RegisterLevelComponents();

}  // namespace Game::Levels
