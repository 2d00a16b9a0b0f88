#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace Engine {
class Material;
class Mesh;
class Spline;
}  // namespace Engine

namespace Game::Scenery {

// The cross-section of a strip laid along a path and how it is coloured. Lengths in metres.
// The top is `width` wide at the path's height (raised kerbs of `kerbWidth` at both edges
// when given) and the strip reaches `thickness` below it. Colours are vertex colours, tinted
// by the material's own colour
struct RoadShape {
    float width = 4.0f;
    float thickness = 0.3f;
    float kerbWidth = 0.0f;
    float kerbHeight = 0.12f;
    // Moves the strip off the path's centre line: to the right and up, in the path's frame
    float lateralOffset = 0.0f;
    float verticalOffset = 0.0f;
    // Metres from the path's start; an end at or below zero counts from the path's end
    float start = 0.0f;
    float end = 0.0f;
    // Longest step between two cross-sections
    float sampleSpacing = 1.0f;
    // Metres of path per repeat of the texture along the strip; across, it spans the top once
    float uvTiling = 4.0f;
    // Gaps cut the strip into dashes; zero for one continuous strip
    float dashLength = 0.0f;
    float gapLength = 0.0f;
    Engine::Color surfaceColor = Engine::Color::White;
    // Every second band of `bandLength` metres takes `bandColor`; zero for no bands
    Engine::Color bandColor = Engine::Color::White;
    float bandLength = 0.0f;
    Engine::Color kerbColor = Engine::Color::White;
    Engine::Color kerbStripeColor = Engine::Color::White;
    float kerbStripeLength = 0.0f;
    Engine::Color sideColor = Engine::Color::White;

    static void Describe(Engine::FieldList<RoadShape>& f);
};

// The strip's mesh in the space that `worldToLocal` maps the world into: flat-shaded quads
// swept along the path by arc length, closed at both ends of every piece. An empty mesh
// when the path has no curves or the range is empty
std::shared_ptr<Engine::Mesh> BuildRoadMesh(const Engine::Spline& path, const RoadShape& shape,
                                            const glm::mat4& worldToLocal = glm::mat4(1.0f));

// Lays a road, a ground strip, a rail or the dashes of a centre line along the level's
// path when the level is created, into its object's MeshFilter (added when missing) and
// draws it with `m_material`. With `m_solid` the strip is also ground to stand on: a row of
// box colliders under a "Ground" child follows its top, so walking enemies and loose
// objects rest on the road instead of falling through the world
//
//     {"type": "PathRoad", "fields": {"m_path": "Path", "m_material": "materials/Road",
//                                     "m_shape": {"width": 4.5, "kerbWidth": 0.3, "bandLength": 2}}}
class PathRoad : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<PathRoad>& f);

    const RoadShape& Shape() const { return m_shape; }
    // Lays the mesh again, after the path or the shape changed
    void Rebuild();

    Engine::Handle<Engine::Spline> m_path;
    std::shared_ptr<Engine::Material> m_material;
    RoadShape m_shape;
    bool m_solid = false;
    // Length of each box of the solid ground along the path
    float m_solidStep = 2.0f;

protected:
    void Awake() override;

private:
    void BuildGround(const Engine::Spline& path);
};

}  // namespace Game::Scenery
