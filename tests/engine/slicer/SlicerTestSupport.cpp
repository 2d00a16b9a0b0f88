#include "tests/engine/slicer/SlicerTestSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/slicer/SlicerShapes.h"

namespace SlicerTest {

using Engine::SlicerMesh;

Engine::SlicerMesh FlatShaded(const SlicerMesh& mesh) {
    SlicerMesh flat;
    for (const auto& indices : mesh.subMeshes) {
        std::vector<uint32_t>& out = flat.subMeshes.emplace_back();
        for (uint32_t i : indices) {
            out.push_back(uint32_t(flat.positions.size()));
            flat.positions.push_back(mesh.positions[i]);
            if (!mesh.normals.empty()) flat.normals.push_back(mesh.normals[i]);
            if (!mesh.uvs.empty()) flat.uvs.push_back(mesh.uvs[i]);
            if (!mesh.colors.empty()) flat.colors.push_back(mesh.colors[i]);
        }
    }
    return flat;
}

Engine::SlicerMesh Merge(const SlicerMesh& a, const SlicerMesh& b, const glm::vec3& offset) {
    SlicerMesh merged = a;
    const uint32_t base = uint32_t(a.positions.size());
    for (const glm::vec3& p : b.positions) merged.positions.push_back(p + offset);
    merged.normals.insert(merged.normals.end(), b.normals.begin(), b.normals.end());
    merged.uvs.insert(merged.uvs.end(), b.uvs.begin(), b.uvs.end());
    merged.colors.insert(merged.colors.end(), b.colors.begin(), b.colors.end());
    merged.subMeshes.resize(std::max(a.subMeshes.size(), b.subMeshes.size()));
    for (size_t s = 0; s < b.subMeshes.size(); ++s)
        for (uint32_t i : b.subMeshes[s]) merged.subMeshes[s].push_back(i + base);
    return merged;
}

Engine::SlicerMesh WithHoles(const SlicerMesh& mesh, int every, int first) {
    SlicerMesh open = mesh;
    for (auto& indices : open.subMeshes) {
        std::vector<uint32_t> kept;
        for (size_t t = 0; t < indices.size() / 3; ++t) {
            if (int(t) >= first && (int(t) - first) % every == 0) continue;
            kept.insert(kept.end(), indices.begin() + long(t * 3), indices.begin() + long(t * 3 + 3));
        }
        indices = std::move(kept);
    }
    return open;
}

Engine::SlicerMesh Reversed(const SlicerMesh& mesh) {
    SlicerMesh reversed = mesh;
    for (auto& indices : reversed.subMeshes)
        for (size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    for (glm::vec3& n : reversed.normals) n = -n;
    return reversed;
}

Engine::SlicerMesh Extrude(const std::vector<glm::vec2>& outline, const std::vector<uint32_t>& faceTriangles,
                           float depth) {
    SlicerMesh mesh;
    std::vector<uint32_t>& indices = mesh.subMeshes.emplace_back();
    auto add = [&](glm::vec3 p, glm::vec3 n) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.emplace_back(p.x, p.y + p.z);
        return uint32_t(mesh.positions.size() - 1);
    };
    for (int face = 0; face < 2; ++face) {
        const float z = face == 0 ? depth : 0.0f;
        const uint32_t base = uint32_t(mesh.positions.size());
        for (const glm::vec2& p : outline) add({p, z}, {0, 0, face == 0 ? 1 : -1});
        for (size_t t = 0; t < faceTriangles.size(); t += 3) {
            uint32_t a = base + faceTriangles[t], b = base + faceTriangles[t + 1], c = base + faceTriangles[t + 2];
            if (face == 0) indices.insert(indices.end(), {a, b, c});
            else indices.insert(indices.end(), {a, c, b});
        }
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const glm::vec3 n = glm::normalize(glm::vec3(b.y - a.y, a.x - b.x, 0.0f));
        uint32_t a0 = add({a, 0.0f}, n), b0 = add({b, 0.0f}, n), b1 = add({b, depth}, n), a1 = add({a, depth}, n);
        indices.insert(indices.end(), {a0, b0, b1, a0, b1, a1});
    }
    return mesh;
}

Engine::SlicerMesh LShape() {
    return Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}, 1.0f);
}

Engine::SlicerMesh HollowBox(float outer, float inner) {
    return Merge(Engine::SlicerShapes::Box(glm::vec3(outer), 2),
                 Reversed(Engine::SlicerShapes::Box(glm::vec3(inner), 3)), glm::vec3(0.0f));
}

namespace {

float Scale(const SlicerMesh& mesh) {
    float scale = 0.0f;
    for (const glm::vec3& p : mesh.positions) scale = std::max({scale, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    return scale;
}

double SurfaceArea(const SlicerMesh& piece, size_t surfaceSubMeshes) {
    double area = 0.0;
    for (size_t s = 0; s < surfaceSubMeshes && s < piece.subMeshes.size(); ++s) area += Engine::MeshArea(piece, int(s));
    return area;
}

// Every vertex on its piece's side (within a tolerance), every cut-face vertex on the plane
// with the cut face's normal
void ExpectSides(const SlicerMesh& piece, bool upper, const glm::vec3& point, const glm::vec3& normal,
                 size_t capSubMesh, float tolerance, const std::string& what) {
    const float sign = upper ? 1.0f : -1.0f;
    size_t wrongSide = 0, capOffPlane = 0, capWrongNormal = 0;
    for (const glm::vec3& p : piece.positions)
        if (sign * glm::dot(p - point, normal) < -tolerance) ++wrongSide;
    if (capSubMesh < piece.subMeshes.size()) {
        for (uint32_t i : piece.subMeshes[capSubMesh]) {
            if (std::abs(glm::dot(piece.positions[i] - point, normal)) > tolerance) ++capOffPlane;
            if (!piece.normals.empty() && glm::length(piece.normals[i] + sign * normal) > 1e-5f) ++capWrongNormal;
        }
    }
    EXPECT_EQ(wrongSide, 0u) << what << (upper ? " upper" : " lower") << ": vertices on the wrong side";
    EXPECT_EQ(capOffPlane, 0u) << what << (upper ? " upper" : " lower") << ": cut-face vertices off the plane";
    EXPECT_EQ(capWrongNormal, 0u) << what << (upper ? " upper" : " lower") << ": cut-face normals";
}

}  // namespace

void ExpectCut(Engine::Slicer& slicer, const SlicerMesh& mesh, const glm::vec3& point, const glm::vec3& normal,
               const CutCheck& check, const std::string& what) {
    auto result = slicer.Slice(mesh, point, normal);
    ASSERT_TRUE(result.has_value()) << what << ": the plane should cut";
    const glm::vec3 n = glm::normalize(normal);
    const size_t surface = mesh.subMeshes.size();
    for (const SlicerMesh* piece : {&result->upper, &result->lower}) {
        EXPECT_EQ(Engine::ValidateSlicerMesh(*piece), "") << what;
        EXPECT_EQ(piece->subMeshes.size(), surface + 1) << what;
        EXPECT_EQ(piece->normals.size(), mesh.normals.empty() ? 0 : piece->positions.size()) << what;
        EXPECT_EQ(piece->uvs.size(), mesh.uvs.empty() ? 0 : piece->positions.size()) << what;
        EXPECT_GT(piece->TriangleCount(), 0u) << what;
    }
    const float tolerance = 1e-4f * std::max(Scale(mesh), 1e-6f);
    ExpectSides(result->upper, true, point, n, surface, tolerance, what);
    ExpectSides(result->lower, false, point, n, surface, tolerance, what);

    // The surface is split, never lost or doubled
    const double area = Engine::MeshArea(mesh);
    EXPECT_NEAR(SurfaceArea(result->upper, surface) + SurfaceArea(result->lower, surface), area, 1e-5 * area) << what;

    if (!check.closed) return;
    Engine::MeshEdgeReport upper = Engine::CheckMeshEdges(result->upper);
    Engine::MeshEdgeReport lower = Engine::CheckMeshEdges(result->lower);
    EXPECT_TRUE(upper.ClosedAndOriented())
        << what << ": upper piece has " << upper.boundaryEdges << " open, " << upper.overusedEdges << " overused, "
        << upper.misorientedEdges << " misoriented edges";
    EXPECT_TRUE(lower.ClosedAndOriented())
        << what << ": lower piece has " << lower.boundaryEdges << " open, " << lower.overusedEdges << " overused, "
        << lower.misorientedEdges << " misoriented edges";
    EXPECT_EQ(result->openChains, 0) << what;
    const double volume = Engine::MeshVolume(mesh);
    const double upperVolume = Engine::MeshVolume(result->upper), lowerVolume = Engine::MeshVolume(result->lower);
    EXPECT_NEAR(upperVolume + lowerVolume, volume, check.volumeTolerance * std::abs(volume)) << what;
    EXPECT_GT(upperVolume, 0.0) << what;
    EXPECT_GT(lowerVolume, 0.0) << what;
    // Both faces fill the same cross-section
    const double upperCap = Engine::MeshArea(result->upper, int(surface));
    const double lowerCap = Engine::MeshArea(result->lower, int(surface));
    EXPECT_NEAR(upperCap, lowerCap, 1e-5 * area) << what;
}

}  // namespace SlicerTest
