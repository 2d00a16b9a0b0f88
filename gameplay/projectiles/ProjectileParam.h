#pragma once

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game::Projectiles {

// How a projectile is launched: where it flies, whose side it is on and who threw it
struct ProjectileParam {
    glm::vec3 direction{0.0f};
    bool isPlayer = false;
    Engine::GameObject* owner = nullptr;
};

}  // namespace Game::Projectiles
