#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

// Procedural meshes. Every solid is built flat-shaded (one vertex per triangle corner), which
// is what gives the game its low-poly look, and is closed, so the slicer can cut it.
// Triangles are wound so that cross(b - a, c - a) points out of the solid.
namespace Engine::Meshes {

// Centred on the origin
std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
// A box whose bottom (at -height / 2) and top faces have different sizes, along Y
std::shared_ptr<Mesh> Frustum(const glm::vec2& bottomSize, const glm::vec2& topSize, float height);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
// Along Y, `height` end to end including the round ends
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 3);
// Along Y
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
// Along Y, the point at the top; a low segment count makes a stylised pine or a spike
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 8);
// A rough lump: a low sphere whose vertices are pushed in and out by up to `roughness` of
// the radius, the same for a given seed
std::shared_ptr<Mesh> Rock(float radius = 0.5f, float roughness = 0.25f, uint32_t seed = 1);
// In the XZ plane facing +Y; a grid of `subdivisions` squares per side
std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
// 1 x 1 in the XY plane, facing -Z (towards a camera looking along +Z)
std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f));

// One piece of a merged mesh
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};
    Color color = Color::White;  // multiplied into the part's vertex colours
};
// Every part, moved by its transform, in one mesh with one sub-mesh; normals follow the
// transforms (mirroring ones flip the winding back)
std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts, std::string name = "Merged");
// Each group merged as by Merge, all in one mesh with one sub-mesh per group in their order
// (an empty group gives an empty sub-mesh), so each group can take its own material
std::shared_ptr<Mesh> MergeSubMeshes(const std::vector<std::vector<MeshPart>>& groups, std::string name = "Merged");

// The triangles of a one-sub-mesh mesh regrouped into one sub-mesh per square tile of the
// ground plane (x and z, `tileSize` metres) their centres fall in, so a renderer with one
// material leaves out the tiles out of view (a level's ground and road). Empty tiles are
// dropped; nothing changes for a mesh with several sub-meshes
void SplitIntoTiles(Mesh& mesh, float tileSize);

// A coarser copy for distant drawing: corners closer than `cellSize` (a grid in the mesh's
// space) are welded into one, triangles that collapse are dropped, and each sub-mesh keeps its
// triangles. Every face keeps its own corners with its flat normal and its first corner's
// colour and coordinates, as the flat-shaded kit has them
std::shared_ptr<Mesh> Simplify(const Mesh& mesh, float cellSize);
// Builds the mesh's levels of detail with Simplify: each coarser by `step` (cell sizes as a
// share of the mesh's size), shown below the screen heights given, largest first; a level that
// saves under a fifth of the triangles of the one before is left out, and the chain stops at
// one whose box shrinks by more than a cell on any side (a part of the outline gone)
void BuildLods(Mesh& mesh, const std::vector<float>& screenHeights, float firstCell = 0.12f, float step = 1.8f);

// A blade along +Y from the origin: a diamond cross-section tapering to a point
struct BladeShape {
    float length = 1.0f;
    float width = 0.12f;
    float thickness = 0.03f;
    float tipLength = 0.18f;
};
std::shared_ptr<Mesh> SwordBlade(const BladeShape& shape = {});

struct SwordStyle {
    BladeShape blade;
    Color bladeColor{0.86f, 0.9f, 0.96f, 1.0f};
    Color guardColor{0.95f, 0.72f, 0.2f, 1.0f};
    Color gripColor{0.35f, 0.2f, 0.12f, 1.0f};
    float gripLength = 0.24f;
};
// Grip at the origin, blade along +Y, one merged mesh
std::shared_ptr<Mesh> Sword(const SwordStyle& style = {});

struct CharacterStyle {
    Color bodyColor{0.8f, 0.2f, 0.2f, 1.0f};
    Color legColor{0.25f, 0.25f, 0.32f, 1.0f};
    Color skinColor{0.96f, 0.76f, 0.6f, 1.0f};
    Color accentColor{0.2f, 0.2f, 0.22f, 1.0f};
    float height = 1.8f;
    float bulk = 1.0f;  // scales the width of the body
};
// A standing figure, feet at the origin, facing +Z, built from boxes and merged
std::shared_ptr<Mesh> Character(const CharacterStyle& style = {});

// Shared meshes by name: "Cube", "Sphere", "Capsule", "Cylinder", "Plane" and "Quad" with the
// usual unit sizes, plus whatever the game registers. Null for an unknown name
std::shared_ptr<Mesh> Find(std::string_view name);
void Register(std::string name, std::shared_ptr<Mesh> mesh);
// Registers what `build` makes under `name` (which the mesh takes too), building it only the
// first time in the program: registrations come again after every ResetRegistry (each test's
// fresh world), and the game's built meshes are not cheap to make. With screen heights, the
// mesh gets its levels of detail for them (BuildLods) when it is built
struct LodSettings {
    std::vector<float> screenHeights;
    float firstCell = 0.12f;
    float step = 1.8f;
};
void RegisterBuilt(const std::string& name, const std::function<std::shared_ptr<Mesh>()>& build,
                   const LodSettings& lods = {});
// Forgets what the game registered
void ResetRegistry();

}  // namespace Engine::Meshes
