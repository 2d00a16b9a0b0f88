#include "flow/levels/LevelComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "flow/levels/BonusLevel.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/levels/PremiumLevel.h"
#include "flow/levels/ScenePrefabBase.h"

namespace Game::Levels {

void RegisterLevelComponents() {
    Engine::TypeRegistry::RegisterComponent<LevelPrefabLoader>("LevelPrefabLoader");
    Engine::TypeRegistry::RegisterComponent<Helpers::ScenePrefabBase>("ScenePrefabBase");
    Engine::TypeRegistry::RegisterComponent<BonusLevel>("BonusLevel");
    Engine::TypeRegistry::RegisterComponent<PremiumLevel>("PremiumLevel");
    Engine::TypeRegistry::RegisterComponent<LevelManager>("LevelManager");
}

}  // namespace Game::Levels
