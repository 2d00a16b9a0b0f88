#include "gameplay/sword/SwordCollisionHandler.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace Game::Players {

void SwordCollisionHandler::Describe(Engine::FieldList<SwordCollisionHandler>&) {}

void SwordCollisionHandler::Start() { _lastPosition = GetTransform()->Position(); }

void SwordCollisionHandler::FixedUpdate() {
    const glm::vec3 position = GetTransform()->Position();
    const glm::vec3 moved = position - _lastPosition;
    // A blade at rest keeps the direction of its last swing
    if (glm::dot(moved, moved) > 1e-12f) _lastMoveDirection = glm::normalize(moved);
    _lastPosition = position;
}

}  // namespace Game::Players
