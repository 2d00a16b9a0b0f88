#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

// Fills plane polygons with holes: the slicer's cut faces. Ear clipping on a linked ring,
// holes joined to their outline by bridges first (the usual scheme: a ray from the hole's
// leftmost point to the nearest visible outline vertex). Only reflex corners can lie inside
// a candidate ear, so those are the only ones tested; a convex cut face costs O(n), also
// with corners in line along its sides.
//
// Robust rather than pretty on bad input: collinear and repeated points stay in the
// polygon (every boundary edge is used by exactly one triangle, so the filled face meets
// the cut surface edge for edge); when no proper ear is left, flat corners and then any
// corner are clipped, so it always finishes.
class PolygonTriangulator {
public:
    struct Stats {
        int outlines = 0;
        int holes = 0;
        int orphanHoles = 0;    // clockwise loops inside no outline, filled on their own
        int fallbackClips = 0;  // corners clipped without being proper ears
    };

    // `points` are 2D coordinates by id. `loops` lists closed loops one after another as
    // point ids, loop i ending at `loopEnds[i]`. Counter-clockwise loops are outlines,
    // clockwise loops are holes in the smallest outline around them. Appends triangles as
    // point ids, counter-clockwise (an orphan hole's triangles keep its clockwise turn)
    Stats Triangulate(std::span<const glm::dvec2> points, std::span<const uint32_t> loops,
                      std::span<const uint32_t> loopEnds, std::vector<uint32_t>& triangles);

private:
    struct Loop {
        uint32_t begin = 0;
        uint32_t end = 0;
        double area = 0.0;
        int outline = -1;  // for a hole: the loop it lies in
    };

    int BuildRing(std::span<const glm::dvec2> points, std::span<const uint32_t> ids, bool reversed);
    void RemoveNode(int node);
    double Turn(int node) const;
    bool IsConvex(int node) const;
    bool IsEar(int node);
    int FindBridge(int hole, int outer) const;
    bool LocallyInside(int a, int b) const;
    int Split(int a, int b);
    void EliminateHoles(std::vector<int>& holeStarts, int outer);
    void ClipEars(int start, bool flipOutput, std::vector<uint32_t>& triangles, Stats& stats);
    void Emit(int a, int b, int c, bool flip, std::vector<uint32_t>& triangles) const;
    void TrackIfReflex(int node);

    struct Node {
        double x = 0.0;
        double y = 0.0;
        uint32_t id = 0;
        int prev = -1;
        int next = -1;
        bool removed = false;
        bool listedReflex = false;
    };

    std::vector<Loop> m_loops;
    std::vector<Node> m_nodes;
    std::vector<int> m_reflex;
    std::vector<int> m_holeStarts;
};

}  // namespace Engine
