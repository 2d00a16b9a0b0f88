#include "gameplay/sword/SwordCollisionHandler.h"

#include "engine/core/Transform.h"

namespace Game::Players {

void SwordCollisionHandler::Describe(Engine::FieldList<SwordCollisionHandler>&) {}

void SwordCollisionHandler::Awake() {
    _lastPosition = GetTransform()->Position();
    _lastMoveDirection = glm::vec3(0.0f);
}

void SwordCollisionHandler::FixedUpdate() {
    const glm::vec3 position = GetTransform()->Position();
    _lastMoveDirection = position - _lastPosition;
    _lastPosition = position;
}

}  // namespace Game::Players
