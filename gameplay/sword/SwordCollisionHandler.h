#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Game::Players {

// Sits on the blade and tracks its swing at every physics step, so a hit knows which way and
// how fast the blade was moving when it touched something
class SwordCollisionHandler : public Engine::Behaviour {
public:
    // World position of the blade at the last physics step
    glm::vec3 LastPosition() const { return _lastPosition; }
    // The blade's displacement during the last physics step, world units, not normalised
    glm::vec3 LastMoveDirection() const { return _lastMoveDirection; }

    static void Describe(Engine::FieldList<SwordCollisionHandler>& f);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    glm::vec3 _lastPosition{0.0f};
    glm::vec3 _lastMoveDirection{0.0f};
};

}  // namespace Game::Players
