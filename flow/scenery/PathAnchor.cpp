#include "flow/scenery/PathAnchor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Log.h"
#include "engine/spline/Spline.h"
#include "flow/scenery/PathGeometry.h"
#include "flow/scenery/PathTerrain.h"

namespace Game::Scenery {

void PathAnchor::Describe(Engine::FieldList<PathAnchor>& f) {
    f.Field("m_path", &PathAnchor::m_path).Required();
    f.Field("m_terrain", &PathAnchor::m_terrain);
    f.Field("m_distance", &PathAnchor::m_distance);
    f.Field("m_offset", &PathAnchor::m_offset);
    f.Field("m_alignToPath", &PathAnchor::m_alignToPath);
    f.Field("m_rotation", &PathAnchor::m_rotation);
    f.Field("m_onGround", &PathAnchor::m_onGround);
}

void PathAnchor::Awake() { Place(); }

void PathAnchor::Place() {
    const Engine::Spline* path = m_path.Get();
    if (!path || path->Curves().empty()) {
        Engine::Log::Warning("SCENERY", "PathAnchor on \"" + GetGameObject()->Name() + "\" has no path to stand on");
        return;
    }
    float length = path->Length();
    float distance = std::clamp(m_distance < 0.0f ? length + m_distance : m_distance, 0.0f, length);
    Engine::CurveSample sample = path->GetSampleAtDistance(distance);
    PathFrame frame = LevelFrameOf(sample);
    glm::vec3 position =
        sample.location + frame.right * m_offset.x + frame.up * m_offset.y + frame.forward * m_offset.z;
    if (m_onGround) {
        if (const PathTerrain* terrain = m_terrain.Get())
            position.y = terrain->HeightAt({position.x, position.z}) + m_offset.y;
        else
            Engine::Log::Warning("SCENERY",
                                 "PathAnchor on \"" + GetGameObject()->Name() + "\" has no terrain to stand on");
    }
    Engine::Transform* t = GetTransform();
    t->SetPosition(position);
    if (m_alignToPath) t->SetRotation(Engine::Math::LookRotation(frame.forward) * Engine::Math::Euler(m_rotation));
}

}  // namespace Game::Scenery
