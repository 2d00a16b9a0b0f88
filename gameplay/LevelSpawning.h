#pragma once

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
class Template;
template <class T>
struct AssetRef;
}  // namespace Engine

namespace Game {

// A copy of the template at `position` under the services' spawn parent (the level's root, so
// it goes with the level), with the rotation its root is authored with or with none. Null for
// an unset reference; null (logged) for a template that cannot be loaded
Engine::GameObject* SpawnUnderLevel(const Engine::AssetRef<Engine::Template>& prefab, const glm::vec3& position,
                                    bool keepTemplateRotation);
Engine::GameObject* SpawnUnderLevel(const Engine::Template& prefab, const glm::vec3& position,
                                    bool keepTemplateRotation);

}  // namespace Game
