#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"

namespace Engine {

// Triangle geometry as the slicer reads and writes it: the same layout as the renderer's
// Mesh (one attribute per vertex, one index list per material), in flat arrays that move
// into a Mesh without copying (see SlicerMeshAdapter.h)
struct SlicerMesh {
    std::vector<glm::vec3> positions;
    // Each optional: empty, or one per position
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color32> colors;
    // Three indices per triangle, counter-clockwise seen from outside; one list per material
    std::vector<std::vector<uint32_t>> subMeshes;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const;
    void Clear();
};

// Why a mesh cannot be sliced; empty when it can: attribute lists of the wrong length,
// an index list whose length is not a multiple of three, an index past the vertex list
std::string ValidateSlicerMesh(const SlicerMesh& mesh);

// Edges of the mesh after welding vertices closer than `weldTolerance` (relative to the
// mesh's size), so seams in normals or texture coordinates do not count as edges
struct MeshEdgeReport {
    size_t edges = 0;
    size_t boundaryEdges = 0;        // used by one triangle
    size_t overusedEdges = 0;        // used by three or more
    size_t misorientedEdges = 0;     // used twice in the same direction
    size_t degenerateTriangles = 0;  // two corners welded together; left out of the count

    // Every edge shared by exactly two triangles
    bool Closed() const { return boundaryEdges == 0 && overusedEdges == 0; }
    // Closed, and every edge walked once each way: an oriented surface with an inside
    bool ClosedAndOriented() const { return Closed() && misorientedEdges == 0; }
};
MeshEdgeReport CheckMeshEdges(const SlicerMesh& mesh, float weldTolerance = 1e-6f);

// Signed volume enclosed by the triangles (positive when they face outwards); meaningful
// for closed meshes. In double precision
double MeshVolume(const SlicerMesh& mesh);
double MeshArea(const SlicerMesh& mesh, int subMesh = -1);

}  // namespace Engine
