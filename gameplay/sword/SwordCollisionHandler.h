#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Game::Players {

// Sits on the blade and tracks how it swings, step by step, so a hit can tell which way
// the blade was moving when it touched something
class SwordCollisionHandler : public Engine::Behaviour {
public:
    // World position of the blade at the last fixed step
    glm::vec3 LastPosition() const { return _lastPosition; }
    // Unit direction of the blade's last movement; zero until it has moved
    glm::vec3 LastMoveDirection() const { return _lastMoveDirection; }

    static void Describe(Engine::FieldList<SwordCollisionHandler>& f);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    glm::vec3 _lastPosition{0.0f};
    glm::vec3 _lastMoveDirection{0.0f};
};

}  // namespace Game::Players
