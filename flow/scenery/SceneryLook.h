#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/render/RenderSettings.h"

namespace Game::Scenery {

// The parts of a level's look that the level root's settings leave alone: how the fog
// thickens with distance and where the sun stands. Applied on the level's first frame to
// the scene's settings and to the light tagged "DirectionalLight"
class SceneryLook : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<SceneryLook>& f);

    void Apply() const;

    Engine::FogMode m_fogMode = Engine::FogMode::Linear;
    // Metres from the eye (linear fog)
    float m_fogStartDistance = 10.0f;
    float m_fogEndDistance = 80.0f;
    // Per metre (exponential fog)
    float m_fogDensity = 0.02f;
    bool m_setSunRotation = false;
    // Degrees; the sun shines along the forward axis this turns to
    glm::vec3 m_sunRotation{50.0f, -30.0f, 0.0f};

protected:
    void Start() override;
};

}  // namespace Game::Scenery
