#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "flow/scenery/PathGeometry.h"

namespace Engine {
class Material;
class Mesh;
class Spline;
}  // namespace Engine

namespace Game::Scenery {

// A stretch of the path (metres from its start) where the ground falls away beneath it,
// for a bridge over a ravine, a river or a lava flow
struct TerrainValley {
    float start = 0.0f;
    float end = 0.0f;
    float depth = 4.0f;
    // Metres of path over which the ground slopes down at each end
    float ramp = 6.0f;
    // How far to each side the floor reaches before it climbs back over the blend width
    float width = 12.0f;

    static void Describe(Engine::FieldList<TerrainValley>& f);
};

// How the ground round a path is shaped and coloured. Lengths in metres. Next to the path the
// ground follows its height (a little below it, so the road sits on top); further out it
// blends to `baseHeight` and rises into hills
struct TerrainShape {
    // How far from the path the shaped ground reaches; flat ground at the base height goes on
    // `farExtent` further in coarse cells, out to where the fog hides its edge
    float extent = 60.0f;
    float farExtent = 0.0f;
    float cellSize = 3.0f;
    float baseHeight = 0.0f;
    float roadClearance = 0.2f;
    float shoulderWidth = 3.5f;
    float blendWidth = 10.0f;
    // Hills begin `hillStart` from the path and reach full height `hillRamp` further out
    float hillHeight = 4.0f;
    float hillScale = 40.0f;
    float hillStart = 10.0f;
    float hillRamp = 25.0f;
    // Small lumps everywhere off the shoulder
    float bumpHeight = 0.3f;
    float bumpScale = 5.0f;
    uint32_t seed = 1;
    std::vector<TerrainValley> valleys;
    Engine::Color groundColor{0.4f, 0.65f, 0.3f, 1.0f};
    Engine::Color groundColorAlt{0.35f, 0.58f, 0.27f, 1.0f};
    Engine::Color shoulderColor{0.55f, 0.5f, 0.38f, 1.0f};
    Engine::Color cliffColor{0.5f, 0.47f, 0.45f, 1.0f};
    // Faces whose normal's height is below this are drawn as cliffs
    float cliffSlope = 0.75f;
    // Faces higher than `peakHeight` above `baseHeight` take `peakColor` (snow, ash)
    float peakHeight = 1e9f;
    Engine::Color peakColor = Engine::Color::White;

    static void Describe(Engine::FieldList<TerrainShape>& f);
};

// The ground's height field round one path, answered point by point and built into a mesh
class TerrainField {
public:
    TerrainField(const Engine::Spline& path, const TerrainShape& shape);

    // World height of the ground at (x, z)
    float HeightAt(const glm::vec2& xz) const;
    PathProximity Proximity(const glm::vec2& xz) const { return m_polyline.Nearest(xz); }
    const PathPolyline& Polyline() const { return m_polyline; }
    // Flat-shaded triangles on a square grid where the ground is within `extent` of the path,
    // then the flat far ground; in world space mapped by `worldToLocal`
    std::shared_ptr<Engine::Mesh> BuildMesh(const glm::mat4& worldToLocal = glm::mat4(1.0f)) const;

private:
    // A corner of the ground mesh and its distance from the path
    struct FlatPoint {
        glm::vec3 world;
        float distance;
    };
    float HeightFrom(const glm::vec2& xz, const PathProximity& near) const;
    template <class Emit>
    void AddFarGround(const Emit& triangle) const;
    // How much of a valley's depth is cut at this point: 0 outside every valley, 1 on a floor
    float Carve(const PathProximity& near, float* depth) const;

    TerrainShape m_shape;
    PathPolyline m_polyline;
};

// Lays the ground round the level's path when the level is created; props and anchors ask
// it where the ground is
//
//     {"type": "PathTerrain", "fields": {"m_path": "Path", "m_material": "materials/Ground",
//                                        "m_shape": {"hillHeight": 6, "seed": 4}}}
class PathTerrain : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<PathTerrain>& f);

    // World height of the ground at (x, z); the path's first node's height without a path
    float HeightAt(const glm::vec2& xz) const;
    void Rebuild();

    Engine::Handle<Engine::Spline> m_path;
    std::shared_ptr<Engine::Material> m_material;
    TerrainShape m_shape;

protected:
    void Awake() override;

private:
    const TerrainField* Field() const;

    mutable std::unique_ptr<TerrainField> m_field;
};

}  // namespace Game::Scenery
