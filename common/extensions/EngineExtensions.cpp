#include "common/extensions/EngineExtensions.h"

#include "engine/core/GameObject.h"

namespace Helpers::EngineExtensions {

void SetActive(Engine::Component& component, bool isActive) { component.GetGameObject()->SetActive(isActive); }

}  // namespace Helpers::EngineExtensions
