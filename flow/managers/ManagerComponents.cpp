#include "flow/managers/ManagerComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "flow/managers/AndroidBackButtonInputHandler.h"
#include "flow/managers/GameManager.h"
#include "flow/managers/LoadingPanel.h"

namespace Game::Managers {

void RegisterManagerComponents() {
    Engine::TypeRegistry::RegisterComponent<GameManager>("GameManager");
    Engine::TypeRegistry::RegisterComponent<LoadingPanel>("LoadingPanel");
    Engine::TypeRegistry::RegisterComponent<AndroidBackButtonInputHandler>("AndroidBackButtonInputHandler");
}

}  // namespace Game::Managers
