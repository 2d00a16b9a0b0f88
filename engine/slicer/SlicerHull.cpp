// Convex hulls for the pieces' collision shapes. A piece of a 10,000-triangle mesh has
// thousands of vertices and a debris hull wants a few dozen, so the hull is built from the
// piece's extreme vertices along a fixed spread of directions: each is a corner of the
// true hull, and the count is bounded by construction. Bullet's exact hull computer then
// gives the faces.

#include <algorithm>
#include <cmath>
#include <limits>

#include <LinearMath/btConvexHullComputer.h>

#include "engine/slicer/Slicer.h"

namespace Engine {
namespace {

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
        // Directions in separate arrays so the inner loop runs across them in vector lanes
        const int k = maxVertices;
        m_hullDx.resize(size_t(k));
        m_hullDy.resize(size_t(k));
        m_hullDz.resize(size_t(k));
        m_hullBest.assign(size_t(k), -std::numeric_limits<float>::infinity());
        m_hullArg.assign(size_t(k), 0);
        for (int d = 0; d < k; ++d) {
            m_hullDx[size_t(d)] = m_hullDirections[size_t(d)].x;
            m_hullDy[size_t(d)] = m_hullDirections[size_t(d)].y;
            m_hullDz[size_t(d)] = m_hullDirections[size_t(d)].z;
        }
        float* best = m_hullBest.data();
        uint32_t* arg = m_hullArg.data();
        const float *dx = m_hullDx.data(), *dy = m_hullDy.data(), *dz = m_hullDz.data();
        bool anyFinite = false;
        for (size_t i = 0; i < positions.size(); ++i) {
            const glm::vec3 p = positions[i];
            if (!IsFinitePoint(p)) continue;
            anyFinite = true;
            const uint32_t index = uint32_t(i);
            for (int d = 0; d < k; ++d) {
                const float along = dx[d] * p.x + dy[d] * p.y + dz[d] * p.z;
                const bool further = along > best[d];
                best[d] = further ? along : best[d];
                arg[d] = further ? index : arg[d];
            }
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
