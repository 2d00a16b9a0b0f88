#include "engine/slicer/SlicerMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/slicer/PositionWelder.h"

namespace Engine {
namespace {

// The largest coordinate magnitude: the scale that rounding errors grow with
float MeshScale(const std::vector<glm::vec3>& positions, glm::vec3& lowest) {
    glm::vec3 lo(0.0f), hi(0.0f);
    bool first = true;
    for (const glm::vec3& p : positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        lo = first ? p : glm::min(lo, p);
        hi = first ? p : glm::max(hi, p);
        first = false;
    }
    lowest = lo;
    glm::vec3 m = glm::max(glm::abs(lo), glm::abs(hi));
    float scale = std::max(m.x, std::max(m.y, m.z));
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace

size_t SlicerMesh::TriangleCount() const {
    size_t count = 0;
    for (const auto& indices : subMeshes) count += indices.size() / 3;
    return count;
}

void SlicerMesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    subMeshes.clear();
}

std::string ValidateSlicerMesh(const SlicerMesh& mesh) {
    const size_t n = mesh.positions.size();
    if (!mesh.normals.empty() && mesh.normals.size() != n)
        return "normals: " + std::to_string(mesh.normals.size()) + " for " + std::to_string(n) + " vertices";
    if (!mesh.uvs.empty() && mesh.uvs.size() != n)
        return "uvs: " + std::to_string(mesh.uvs.size()) + " for " + std::to_string(n) + " vertices";
    if (!mesh.colors.empty() && mesh.colors.size() != n)
        return "colors: " + std::to_string(mesh.colors.size()) + " for " + std::to_string(n) + " vertices";
    if (n >= (size_t(1) << 30)) return "more than 2^30 vertices";
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const auto& indices = mesh.subMeshes[s];
        if (indices.size() % 3 != 0)
            return "sub-mesh " + std::to_string(s) + ": " + std::to_string(indices.size()) +
                   " indices, not a multiple of 3";
        uint32_t highest = 0;
        for (uint32_t i : indices) highest = std::max(highest, i);
        if (!indices.empty() && highest >= n)
            return "sub-mesh " + std::to_string(s) + ": index " + std::to_string(highest) + " past " +
                   std::to_string(n) + " vertices";
    }
    return {};
}

MeshEdgeReport CheckMeshEdges(const SlicerMesh& mesh, float weldTolerance) {
    MeshEdgeReport report;
    glm::vec3 lowest;
    float scale = MeshScale(mesh.positions, lowest);
    PositionWelder welder;
    welder.Reset(lowest, weldTolerance * scale, mesh.positions.size());
    std::vector<uint32_t> welded(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) welded[i] = welder.Add(mesh.positions[i]);

    // Each directed edge as (low, high, direction), sorted so both uses of an edge meet
    std::vector<uint64_t> edges;
    for (const auto& indices : mesh.subMeshes) {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            if (indices[t] >= welded.size() || indices[t + 1] >= welded.size() || indices[t + 2] >= welded.size()) {
                ++report.degenerateTriangles;
                continue;
            }
            uint32_t v[3] = {welded[indices[t]], welded[indices[t + 1]], welded[indices[t + 2]]};
            if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) {
                ++report.degenerateTriangles;
                continue;
            }
            for (int e = 0; e < 3; ++e) {
                uint32_t a = v[e], b = v[(e + 1) % 3];
                uint64_t key = (uint64_t(std::min(a, b)) << 32 | std::max(a, b)) << 1;
                edges.push_back(key | (a > b ? 1 : 0));
            }
        }
    }
    std::sort(edges.begin(), edges.end());
    for (size_t i = 0; i < edges.size();) {
        size_t j = i;
        size_t backwards = 0;
        while (j < edges.size() && (edges[j] >> 1) == (edges[i] >> 1)) backwards += edges[j++] & 1;
        size_t uses = j - i;
        ++report.edges;
        if (uses == 1) ++report.boundaryEdges;
        else if (uses > 2) ++report.overusedEdges;
        else if (backwards != 1) ++report.misorientedEdges;
        i = j;
    }
    return report;
}

double MeshVolume(const SlicerMesh& mesh) {
    double volume = 0.0;
    const size_t n = mesh.positions.size();
    for (const auto& indices : mesh.subMeshes) {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) continue;
            glm::dvec3 a(mesh.positions[indices[t]]), b(mesh.positions[indices[t + 1]]),
                c(mesh.positions[indices[t + 2]]);
            volume += glm::dot(a, glm::cross(b, c));
        }
    }
    return volume / 6.0;
}

double MeshArea(const SlicerMesh& mesh, int subMesh) {
    double area = 0.0;
    const size_t n = mesh.positions.size();
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        if (subMesh >= 0 && size_t(subMesh) != s) continue;
        const auto& indices = mesh.subMeshes[s];
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) continue;
            glm::dvec3 a(mesh.positions[indices[t]]), b(mesh.positions[indices[t + 1]]),
                c(mesh.positions[indices[t + 2]]);
            area += 0.5 * glm::length(glm::cross(b - a, c - a));
        }
    }
    return area;
}

}  // namespace Engine
