#pragma once

#include <glm/glm.hpp>

#include "engine/slicer/SlicerMesh.h"

// Closed, smooth-shaded solids as slicer meshes, with normals and texture coordinates, for
// tests, benchmarks and tools. Each has real seams (a texture seam down one side, separate
// pole vertices, separate face corners on boxes), so each is closed only after welding,
// like most authored meshes. Triangles face outwards; one sub-mesh
namespace Engine::SlicerShapes {

// `segments` around Y, `rings` bands from pole to pole: 2 * segments * (rings - 1) triangles
SlicerMesh UvSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y, `height` end to end including the round ends; `capRings` bands per round end,
// `bodyRings` along the straight part: 2 * segments * (2 * capRings - 1 + bodyRings) triangles
SlicerMesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8, int bodyRings = 1);
// Centred on the origin; each face its own grid of `subdivisions` squares per side, with its
// own normal and 0..1 texture square
SlicerMesh Box(const glm::vec3& size = glm::vec3(1.0f), int subdivisions = 1);

}  // namespace Engine::SlicerShapes
