#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Collider;
}  // namespace Engine

namespace Game::Players {

// Lengthens the blade's collision shapes along their z axis for weapons whose colliderScale
// asks for it; the shapes keep their authored size with any other weapon
class SwordColliderScaler : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<SwordColliderScaler>& f);

    std::vector<Engine::Handle<Engine::Collider>> m_colliders;

protected:
    void Start() override;
    void Update() override;

private:
    // Local scales of m_colliders' objects on the first frame, by index
    std::vector<glm::vec3> m_originalScales;
};

}  // namespace Game::Players
