#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Game::Managers {

// The spinner over the screen while consent is pending
class LoadingPanel : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Transform> rotationRoot;
    // Degrees per second of game time about each axis
    glm::vec3 rotationAngles{0.0f, 0.0f, 360.0f};

    static void Describe(Engine::FieldList<LoadingPanel>& f);

protected:
    void Update() override;
};

}  // namespace Game::Managers
