#pragma once

namespace Engine {
class Component;
}  // namespace Engine

namespace Helpers::EngineExtensions {

// Activates or deactivates the object the component is on
void SetActive(Engine::Component& component, bool isActive);

}  // namespace Helpers::EngineExtensions
