#pragma once

#include <functional>

namespace Engine {
class Button;
class Component;
}  // namespace Engine

namespace Helpers::EngineExtensions {

// Activates or deactivates the object the component is on
void SetActive(Engine::Component& component, bool isActive);

// Handlers of a button's click. AddListener returns the id that RemoveListener takes
int AddListener(Engine::Button& button, std::function<void()> callback);
void RemoveListener(Engine::Button& button, int listenerId);
void RemoveAllListeners(Engine::Button& button);

}  // namespace Helpers::EngineExtensions
