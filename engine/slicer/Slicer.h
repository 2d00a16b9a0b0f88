#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/slicer/PolygonTriangulator.h"
#include "engine/slicer/PositionWelder.h"
#include "engine/slicer/SlicerMesh.h"

namespace Engine {

// The two pieces of a cut. `upper` lies on the side the plane's normal points to and its
// cut face looks along -normal; `lower` is the other side, its cut face looking along
// +normal. Both keep the input's sub-meshes in order; the cut faces go to the cross-section
// sub-mesh asked for
struct SliceResult {
    SlicerMesh upper;
    SlicerMesh lower;
    int capLoops = 0;    // closed cut loops filled in the upper piece
    int openChains = 0;  // cut chains that did not close (open or broken input): left open
};

struct SliceOptions {
    // Texture coordinates of the cut face per unit of length, in the plane's own axes, so
    // the cross-section texture keeps its size whatever the piece
    float capUvScale = 1.0f;
    // Relative to the mesh's size: vertices closer than this to the plane lie on it
    float planeTolerance = 4e-6f;
    // Relative to the mesh's size: vertices closer than this are one point of the surface
    // (corners split by a normal or texture seam)
    float weldTolerance = 1e-6f;
};

// A convex hull for a piece's collision shape: its corners, and its faces as triangles
// (counter-clockwise seen from outside)
struct ConvexHull {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
};

// Cuts triangle meshes by planes into two capped pieces, and builds convex hulls for them.
// It keeps its working memory between calls: keep one and reuse it (not thread-safe; one
// per thread). Usage:
//
//     Engine::Slicer slicer;
//     if (auto result = slicer.Slice(meshData, planePointLocal, planeNormalLocal, crossSectionSubmesh)) {
//         ConvexHull hull = slicer.ComputeHull(result->upper, 64);
//         ...
//     }
//
// The plane is in the mesh's own space. Each vertex is classified once and copied or
// indexed in one pass with the triangles clearly on one side; only the triangles near the
// plane are cut, after welding their corners by position, so seams in normals and texture
// coordinates do not break the cut face. Normals, texture coordinates and colours are
// interpolated along cut edges. A closed input gives two closed pieces; open or
// non-manifold input is cut all the same, and cut loops that do not close get no face.
class Slicer {
public:
    Slicer() = default;
    explicit Slicer(const SliceOptions& options) : m_options(options) {}

    SliceOptions& Options() { return m_options; }
    const SliceOptions& Options() const { return m_options; }

    // The pieces, or none when the plane misses the mesh (all of it on one side, touching
    // included), the normal is zero or not finite, or the mesh is malformed (logged).
    // `crossSectionSubmesh` is the sub-mesh that receives the cut faces: an existing one
    // (a piece cut again keeps one cross-section sub-mesh), or past the end to add it
    // there; negative means right after the input's sub-meshes
    std::optional<SliceResult> Slice(const SlicerMesh& mesh, const glm::vec3& planePoint, const glm::vec3& planeNormal,
                                     int crossSectionSubmesh = -1);
    // The same into `result`, reusing its memory; false (result emptied) when there is no cut
    bool Slice(const SlicerMesh& mesh, const glm::vec3& planePoint, const glm::vec3& planeNormal,
               int crossSectionSubmesh, SliceResult& result);

    // The convex hull of a piece's vertices with at most `maxVertices` corners (at least 4),
    // each one of the piece's vertices: when there are more, the piece's farthest vertices
    // along that many directions spread over the sphere. Empty for a piece without finite
    // vertices; a flat piece gets its points and no faces
    ConvexHull ComputeHull(const SlicerMesh& piece, int maxVertices = 64);

private:
    struct CutPlane;
    struct Corner;

    void ClassifyVertices(const SlicerMesh& mesh, CutPlane& plane);
    void GatherVertices(const SlicerMesh& mesh, const uint32_t* list, size_t count, size_t spare, SlicerMesh& piece);
    void SplitTriangles(const SlicerMesh& mesh, SliceResult& result);
    void CutCrossingTriangles(const SlicerMesh& mesh, const CutPlane& plane, SliceResult& result);
    void CutTriangle(const SlicerMesh& mesh, const CutPlane& plane, uint32_t subMesh, const uint32_t* v,
                     SliceResult& result);
    uint32_t WeldedGroup(const SlicerMesh& mesh, const CutPlane& plane, uint32_t vertex);
    uint32_t SurfaceVertex(const SlicerMesh& mesh, uint32_t vertex, bool upper, SliceResult& result);
    Corner CutCorner(const SlicerMesh& mesh, uint32_t a, uint32_t b, SliceResult& result);
    uint32_t PlaneCorner(const SlicerMesh& mesh, uint32_t group);
    void AddBoundary(bool upper, uint32_t from, uint32_t to);
    void AddCaps(const CutPlane& plane, uint32_t capSubMesh, SliceResult& result);
    void CancelOpposites(std::vector<uint64_t>& edges);
    void ChainLoops(const std::vector<uint64_t>& edges, int& openChains);
    void EmitCap(const CutPlane& plane, bool upper, const std::vector<uint32_t>& triangles, bool flip,
                 uint32_t capSubMesh, SlicerMesh& piece);

    bool SortIntoCells(const std::vector<glm::vec3>& positions);

    // Bounds of the points in one cell of the hull's search grid; an empty one reaches nowhere
    struct Box {
        glm::vec3 lo{INFINITY};
        glm::vec3 hi{-INFINITY};
        glm::vec3 centre{0.0f};
        glm::vec3 half{-INFINITY};
        void Finish() {
            if (!(lo.x <= hi.x)) return;
            centre = (lo + hi) * 0.5f;
            half = (hi - lo) * 0.5f;
        }
    };

    SliceOptions m_options;

    // Per vertex: side (upper, lower or near the plane) in the top two bits, and its index
    // in its piece (or, near the plane, in m_nearSlots)
    std::vector<uint32_t> m_vertexCode;
    std::vector<float> m_distance;
    std::vector<uint32_t> m_sideList;  // vertices clearly above, then those clearly below
    std::vector<uint32_t> m_upperTriangles;
    std::vector<uint32_t> m_lowerTriangles;
    // Per vertex, valid when the stamp matches this cut: its welded group
    std::vector<uint32_t> m_groupStamp;
    std::vector<uint32_t> m_groupOf;
    uint32_t m_stamp = 0;
    bool m_missed = false;
    uint32_t m_upperCount = 0;  // vertices clearly above the plane
    uint32_t m_lowerCount = 0;
    bool m_badIndex = false;

    std::vector<uint32_t> m_crossing;  // (sub-mesh, first index) of triangles near or across the plane
    PositionWelder m_welder;
    std::vector<uint32_t> m_groupRep;        // a vertex standing for each welded group
    std::vector<int8_t> m_groupSide;         // +1, -1, 0 on the plane
    std::vector<uint32_t> m_groupCorner;     // corner of the cut loops for a group on the plane
    std::vector<uint32_t> m_nearSlots;       // (upper, lower) piece indices of vertices near the plane
    SlicerDetail::FlatHash64 m_cutEdges;     // welded edge -> corner of the cut loops
    SlicerDetail::FlatHash64 m_cutVertices;  // original edge -> slot in m_cutVertexIndex
    std::vector<uint32_t> m_cutVertexIndex;  // (upper, lower) piece indices of cut vertices
    std::vector<glm::vec3> m_cornerPositions;
    std::vector<float> m_cornerT;         // where along its welded edge a cut corner lies
    std::vector<uint64_t> m_boundary[2];  // directed edges (from << 32 | to) of each piece on the plane

    std::vector<uint32_t> m_loopIds;
    std::vector<uint32_t> m_loopEnds;
    std::vector<uint32_t> m_edgeStart;
    std::vector<uint32_t> m_edgeCursor;
    std::vector<uint8_t> m_edgeUsed;
    std::vector<uint32_t> m_edgeHeads;
    std::vector<int> m_pathIndex;
    std::vector<uint32_t> m_path;
    std::vector<glm::dvec2> m_capPoints;
    std::vector<uint32_t> m_capTriangles;
    std::vector<uint32_t> m_capVertex;
    PolygonTriangulator m_triangulator;

    std::vector<glm::vec3> m_hullPoints;
    std::vector<glm::vec3> m_hullDirections;
    std::vector<Box> m_cellBoxes;
    std::vector<uint32_t> m_cellStart;  // first point of each cell in m_cellOrder
    std::vector<uint32_t> m_cellOrder;  // finite points, cell by cell
    std::vector<uint32_t> m_cellCount;
    std::vector<uint32_t> m_cellOf;
    std::vector<uint32_t> m_cellSlot;
    std::vector<float> m_cellReach;
    std::vector<uint32_t> m_hullArg;
    int m_hullDirectionCount = 0;
};

}  // namespace Engine
