#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Spline;
}  // namespace Engine

namespace Game::Scenery {

class PathTerrain;

// Puts its object at a distance along the level's path when the level is created, so gates,
// landmarks and trigger volumes stay where they belong when the path is reshaped
//
//     {"type": "PathAnchor", "fields": {"m_path": "Path", "m_distance": 80, "m_offset": [6, 0, 0]}}
class PathAnchor : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<PathAnchor>& f);

    // Moves the object to its place on the path now
    void Place();

    Engine::Handle<Engine::Spline> m_path;
    Engine::Handle<PathTerrain> m_terrain;
    // Metres from the path's start; a negative distance counts back from its end
    float m_distance = 0.0f;
    // Metres to the right of, above and ahead of the path point, kept level
    glm::vec3 m_offset{0.0f};
    // Faces along the path (kept upright); otherwise the object's rotation is left alone
    bool m_alignToPath = true;
    // Degrees, applied after facing along the path
    glm::vec3 m_rotation{0.0f};
    // The height comes from the terrain's ground (plus the offset's height) instead of the path
    bool m_onGround = false;

protected:
    void Awake() override;
};

}  // namespace Game::Scenery
