#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/platform/Assert.h"
#include "engine/render/GpuResources.h"

namespace Engine {

Mesh::Mesh(const Mesh& other)
    : m_name(other.m_name),
      m_vertices(other.m_vertices),
      m_normals(other.m_normals),
      m_colors(other.m_colors),
      m_uvs(other.m_uvs),
      m_subMeshes(other.m_subMeshes),
      m_bounds(other.m_bounds) {}

Mesh::~Mesh() { GpuResources::ReleaseMesh(m_gpu.generation, m_gpu.vertexArray, m_gpu.vertexBuffer, m_gpu.indexBuffer); }

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    m_vertices = std::move(vertices);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    SW_ASSERT(normals.empty() || normals.size() == m_vertices.size(), "one normal per vertex");
    m_normals = std::move(normals);
    Changed();
}

void Mesh::SetColors(std::vector<Color32> colors) {
    SW_ASSERT(colors.empty() || colors.size() == m_vertices.size(), "one colour per vertex");
    m_colors = std::move(colors);
    Changed();
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    SW_ASSERT(uvs.empty() || uvs.size() == m_vertices.size(), "one texture coordinate per vertex");
    m_uvs = std::move(uvs);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    SW_ASSERT(count >= 1, "a mesh has at least one sub-mesh");
    m_subMeshes.resize(size_t(count < 1 ? 1 : count));
    Changed();
}

const std::vector<uint32_t>& Mesh::Triangles(int subMesh) const {
    static const std::vector<uint32_t> kNone;
    if (subMesh < 0 || subMesh >= SubMeshCount()) return kNone;
    return m_subMeshes[size_t(subMesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    SW_ASSERT(subMesh >= 0, "sub-mesh index");
    if (subMesh < 0) return;
    if (subMesh >= SubMeshCount()) m_subMeshes.resize(size_t(subMesh) + 1);
    bool valid = indices.size() % 3 == 0;
    for (uint32_t index : indices) valid = valid && index < m_vertices.size();
    SW_ASSERT(valid, "triangle indices must come in threes and name existing vertices");
    if (!valid) indices.clear();
    m_subMeshes[size_t(subMesh)] = std::move(indices);
    Changed();
}

int Mesh::TriangleCount() const {
    size_t indices = 0;
    for (const auto& list : m_subMeshes) indices += list.size();
    return int(indices / 3);
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(m_vertices.size(), glm::vec3(0.0f));
    for (const auto& list : m_subMeshes)
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const glm::vec3& a = m_vertices[list[i]];
            // Unnormalised, so large triangles weigh more
            glm::vec3 n = glm::cross(m_vertices[list[i + 1]] - a, m_vertices[list[i + 2]] - a);
            for (int k = 0; k < 3; ++k) normals[list[i + k]] += n;
        }
    for (glm::vec3& n : normals) {
        float length = glm::length(n);
        n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    m_normals = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    glm::vec3 lo = m_vertices[0], hi = m_vertices[0];
    for (const glm::vec3& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

size_t Mesh::IndexCount(int first, int count) const {
    size_t indices = 0;
    for (int s = std::max(first, 0); s < std::min(first + count, SubMeshCount()); ++s)
        indices += m_subMeshes[size_t(s)].size();
    return indices;
}

const Bounds& Mesh::SubMeshBounds(int subMesh) const {
    if (m_subMeshBoundsVersion != m_version || m_subMeshBounds.size() != m_subMeshes.size()) {
        m_subMeshBounds.assign(m_subMeshes.size(), Bounds());
        for (size_t s = 0; s < m_subMeshes.size(); ++s) {
            const std::vector<uint32_t>& indices = m_subMeshes[s];
            if (indices.empty()) continue;
            glm::vec3 lo = m_vertices[indices[0]], hi = lo;
            for (uint32_t i : indices) {
                lo = glm::min(lo, m_vertices[i]);
                hi = glm::max(hi, m_vertices[i]);
            }
            m_subMeshBounds[s].SetMinMax(lo, hi);
        }
        m_subMeshBoundsVersion = m_version;
    }
    static const Bounds kNone;
    return subMesh >= 0 && size_t(subMesh) < m_subMeshBounds.size() ? m_subMeshBounds[size_t(subMesh)] : kNone;
}

const Mesh& Mesh::LodFor(float screenHeight, float bias) const {
    const Mesh* chosen = this;
    if (bias <= 0.0f) return *chosen;
    for (const Lod& lod : m_lods)
        if (lod.mesh && screenHeight < lod.screenHeight * bias) chosen = lod.mesh.get();
    return *chosen;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    m_uvs.clear();
    m_subMeshes.assign(1, {});
    m_bounds = Bounds();
    Changed();
}

}  // namespace Engine
