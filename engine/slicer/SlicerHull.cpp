// Convex hulls for the pieces' collision shapes. A piece of a 10,000-triangle mesh has
// thousands of vertices and a debris hull wants a few dozen, so the hull is built from the
// piece's extreme vertices along a fixed spread of directions: each is a corner of the
// true hull, and the count is bounded by construction. Bullet's exact hull computer then
// gives the faces. A direct search would cost directions x vertices; boxed runs of
// vertices bring it to a few runs per direction.

#include <algorithm>
#include <cmath>
#include <limits>

#include <LinearMath/btConvexHullComputer.h>

#include "engine/slicer/Slicer.h"

namespace Engine {
namespace {

// Points per grid cell aimed at by the hull's search
constexpr float kPointsPerCell = 12.0f;

bool IsFinitePoint(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Evenly spread over the sphere (golden-angle spiral)
void SpreadDirections(int count, std::vector<glm::vec3>& directions) {
    directions.resize(size_t(count));
    const float golden = 2.39996323f;
    for (int i = 0; i < count; ++i) {
        const float z = 1.0f - 2.0f * (float(i) + 0.5f) / float(count);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float angle = golden * float(i);
        directions[size_t(i)] = {r * std::cos(angle), r * std::sin(angle), z};
    }
}

}  // namespace

// Counting sort of the finite points into a grid over their bounds, about a dozen to a
// cell; empty cells are left out. False when no point is finite
bool Slicer::SortIntoCells(const std::vector<glm::vec3>& positions) {
    glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    size_t finite = 0;
    for (const glm::vec3& p : positions) {
        if (!IsFinitePoint(p)) continue;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        ++finite;
    }
    m_cellBoxes.clear();
    m_cellStart.clear();
    m_cellOrder.clear();
    if (finite == 0) return false;
    const int side = std::clamp(int(std::cbrt(float(finite) / kPointsPerCell)), 1, 16);
    const glm::vec3 extent = hi - lo;
    auto scale = [side](float e) { return e > 0.0f ? float(side) / e : 0.0f; };
    const glm::vec3 toCell(scale(extent.x), scale(extent.y), scale(extent.z));
    auto cellOf = [&](const glm::vec3& p) {
        const glm::ivec3 c = glm::clamp(glm::ivec3((p - lo) * toCell), glm::ivec3(0), glm::ivec3(side - 1));
        return size_t((c.z * side + c.y) * side + c.x);
    };
    const size_t cells = size_t(side * side * side);
    m_cellCount.assign(cells + 1, 0);
    m_cellOf.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        m_cellOf[i] = IsFinitePoint(positions[i]) ? uint32_t(cellOf(positions[i])) : uint32_t(cells);
        ++m_cellCount[m_cellOf[i]];
    }
    // Non-empty cells only, renumbered in grid order
    std::vector<uint32_t>& slot = m_cellSlot;
    slot.assign(cells, 0);
    uint32_t used = 0, offset = 0;
    for (size_t c = 0; c < cells; ++c) {
        if (m_cellCount[c] == 0) continue;
        slot[c] = used++;
        m_cellStart.push_back(offset);
        offset += m_cellCount[c];
    }
    m_cellStart.push_back(offset);
    m_cellOrder.resize(offset);
    m_cellBoxes.assign(used, Box{});
    std::vector<uint32_t>& cursor = m_cellCount;
    for (uint32_t c = 0; c < used; ++c) cursor[c] = m_cellStart[c];
    for (size_t i = 0; i < positions.size(); ++i) {
        if (m_cellOf[i] == cells) continue;
        const uint32_t c = slot[m_cellOf[i]];
        m_cellOrder[cursor[c]++] = uint32_t(i);
        Box& box = m_cellBoxes[c];
        box.lo = glm::min(box.lo, positions[i]);
        box.hi = glm::max(box.hi, positions[i]);
    }
    for (Box& box : m_cellBoxes) box.Finish();
    return true;
}

ConvexHull Slicer::ComputeHull(const SlicerMesh& piece, int maxVertices) {
    ConvexHull hull;
    maxVertices = std::max(maxVertices, 4);
    m_hullPoints.clear();
    const std::vector<glm::vec3>& positions = piece.positions;

    if (positions.size() <= size_t(maxVertices)) {
        for (const glm::vec3& p : positions)
            if (IsFinitePoint(p)) m_hullPoints.push_back(p);
    } else {
        if (m_hullDirectionCount != maxVertices) {
            SpreadDirections(maxVertices, m_hullDirections);
            m_hullDirectionCount = maxVertices;
        }
        // The points sorted into a coarse grid, each cell with the tight box of its points:
        // a cell whose box cannot reach past the best point found along a direction is
        // skipped for it, so each direction scans a few cells instead of every point
        const bool anyFinite = SortIntoCells(positions);
        m_hullArg.resize(size_t(maxVertices));
        const size_t cells = m_cellBoxes.size();
        m_cellReach.resize(cells);
        for (int d = 0; d < maxVertices && anyFinite; ++d) {
            const glm::vec3 direction = m_hullDirections[size_t(d)];
            const glm::vec3 spread = glm::abs(direction);
            auto reach = [&](const Box& box) { return glm::dot(direction, box.centre) + glm::dot(spread, box.half); };
            float best = -std::numeric_limits<float>::infinity();
            uint32_t arg = 0;
            auto scan = [&](size_t cell) {
                for (uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                    const uint32_t i = m_cellOrder[k];
                    const float along = glm::dot(direction, positions[i]);
                    if (along > best) {
                        best = along;
                        arg = i;
                    }
                }
            };
            // The cell reaching furthest first, so the best found is soon close to final
            size_t first = 0;
            float firstReach = -std::numeric_limits<float>::infinity();
            float* reaches = m_cellReach.data();
            for (size_t c = 0; c < cells; ++c) {
                reaches[c] = reach(m_cellBoxes[c]);
                if (reaches[c] > firstReach) {
                    firstReach = reaches[c];
                    first = c;
                }
            }
            scan(first);
            for (size_t c = 0; c < cells; ++c)
                if (reaches[c] > best && c != first) scan(c);
            m_hullArg[size_t(d)] = arg;
        }
        if (!anyFinite) return hull;
        std::sort(m_hullArg.begin(), m_hullArg.end());
        m_hullArg.erase(std::unique(m_hullArg.begin(), m_hullArg.end()), m_hullArg.end());
        for (uint32_t i : m_hullArg) m_hullPoints.push_back(positions[i]);
    }
    if (m_hullPoints.empty()) return hull;

    btConvexHullComputer computer;
    computer.compute(&m_hullPoints[0].x, int(sizeof(glm::vec3)), int(m_hullPoints.size()), 0.0f, 0.0f);
    if (computer.faces.size() < 4) {
        // Flat or smaller: no solid to make faces of; the points are the shape
        hull.vertices = m_hullPoints;
        return hull;
    }
    hull.vertices.reserve(size_t(computer.vertices.size()));
    // The computer works on rescaled integer coordinates; the corners are taken back from
    // the input so they are the piece's points exactly
    for (int i = 0; i < computer.vertices.size(); ++i) {
        const int original = computer.original_vertex_index[i];
        if (original >= 0 && size_t(original) < m_hullPoints.size()) {
            hull.vertices.push_back(m_hullPoints[size_t(original)]);
        } else {
            const btVector3& v = computer.vertices[i];
            hull.vertices.emplace_back(float(v.x()), float(v.y()), float(v.z()));
        }
    }
    for (int f = 0; f < computer.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const int a = first->getSourceVertex();
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        for (int guard = 0; edge != first && guard < computer.vertices.size(); ++guard) {
            const int b = edge->getSourceVertex(), c = edge->getTargetVertex();
            if (c == a) break;
            hull.triangles.insert(hull.triangles.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
            edge = edge->getNextEdgeOfFace();
        }
    }
    return hull;
}

}  // namespace Engine
