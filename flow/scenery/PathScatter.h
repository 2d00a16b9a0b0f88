#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Material;
class Mesh;
class Spline;
}  // namespace Engine

namespace Game::Scenery {

class PathTerrain;

// Which side of the path a scatter places its props on, seen along the path
enum class ScatterSide { Both, Left, Right, Alternate, Random };

}  // namespace Game::Scenery

SW_ENUM_NAMES(Game::Scenery::ScatterSide, {"Both", Game::Scenery::ScatterSide::Both},
              {"Left", Game::Scenery::ScatterSide::Left}, {"Right", Game::Scenery::ScatterSide::Right},
              {"Alternate", Game::Scenery::ScatterSide::Alternate}, {"Random", Game::Scenery::ScatterSide::Random});

namespace Game::Scenery {

// Where one scattered prop goes, in world space
struct ScatterPlacement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int meshIndex = 0;
};

// Places copies of a few meshes beside the level's path when the level is created: every
// `m_spacing` metres along it (jittered), at a random distance from the centre line, on the
// ground when there is a terrain. The same seed always gives the same layout. Lengths in
// metres, angles in degrees
//
//     {"type": "PathScatter", "fields": {"m_path": "Path", "m_terrain": "Terrain",
//       "m_meshes": ["Scenery/PineTree"], "m_materials": ["materials/Bark", "materials/Pine"],
//       "m_spacing": 6, "m_minOffset": 6, "m_maxOffset": 20, "m_clearance": 4.5}}
class PathScatter : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<PathScatter>& f);

    // The layout the fields give, without creating anything
    std::vector<ScatterPlacement> Placements() const;

    Engine::Handle<Engine::Spline> m_path;
    Engine::Handle<PathTerrain> m_terrain;
    std::vector<std::shared_ptr<Engine::Mesh>> m_meshes;
    // The renderer's materials: sub-mesh i is drawn with material i
    std::vector<std::shared_ptr<Engine::Material>> m_materials;
    float m_start = 0.0f;
    // At or below zero: metres before the path's end
    float m_end = 0.0f;
    float m_spacing = 8.0f;
    // Up to this fraction of the spacing forward or back
    float m_spacingJitter = 0.4f;
    ScatterSide m_side = ScatterSide::Both;
    float m_minOffset = 5.0f;
    float m_maxOffset = 15.0f;
    float m_minScale = 0.8f;
    float m_maxScale = 1.2f;
    // Multiplies the random scale per axis
    glm::vec3 m_scale{1.0f};
    float m_heightOffset = 0.0f;
    glm::vec3 m_rotation{0.0f};
    // Turned at random about the vertical; otherwise faced along the path
    bool m_randomYaw = true;
    float m_maxTilt = 0.0f;
    // Set on the path's height even where a terrain lies beneath (bridge piers, rails)
    bool m_followPath = false;
    // Spots closer than this to any part of the path are left empty, so props never stand on
    // the road where it bends back near itself
    float m_clearance = 0.0f;
    uint32_t m_seed = 1;

protected:
    void Awake() override;
};

}  // namespace Game::Scenery
