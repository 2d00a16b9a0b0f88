#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace Engine {

// Triangle geometry on the CPU: positions, normals, vertex colours and texture coordinates,
// with one index list per sub-mesh (each drawn with its own material: a sliced piece keeps
// its surface in sub-mesh 0 and its cut face in sub-mesh 1). The renderer uploads it again
// whenever it changed. Shared between objects through std::shared_ptr.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : m_name(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::vector<glm::vec3>& Vertices() const { return m_vertices; }
    const std::vector<glm::vec3>& Normals() const { return m_normals; }
    const std::vector<Color32>& Colors() const { return m_colors; }
    const std::vector<glm::vec2>& UVs() const { return m_uvs; }
    int VertexCount() const { return int(m_vertices.size()); }

    // Normals, colours and coordinates are optional; when given, one per vertex. Missing
    // colours draw white, missing normals point up
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<Color32> colors);
    void SetUVs(std::vector<glm::vec2> uvs);

    int SubMeshCount() const { return int(m_subMeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<uint32_t>& Triangles(int subMesh = 0) const;
    // Three indices per triangle, counter-clockwise seen from outside; indices past the
    // vertex list are refused (assertion, the list is left empty)
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    int TriangleCount() const;
    // Indices in `count` consecutive sub-meshes from `first` on
    size_t IndexCount(int first, int count = 1) const;

    // Area-weighted normals of shared vertices; a mesh with one vertex per triangle corner
    // comes out flat-shaded
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return m_bounds; }
    // The box round one sub-mesh's triangles, worked out on first use after a change
    const Bounds& SubMeshBounds(int subMesh) const;
    void Clear();

    // Coarser stand-ins drawn when the mesh fills less of the screen: each is drawn below
    // its screen height (a share of the view's height, largest first). A copy of the mesh
    // starts without any, since an edited copy no longer matches them
    struct Lod {
        std::shared_ptr<const Mesh> mesh;
        float screenHeight = 0.0f;
    };
    void SetLods(std::vector<Lod> lods) { m_lods = std::move(lods); }
    const std::vector<Lod>& Lods() const { return m_lods; }
    // The mesh to draw at this screen height with this bias (see QualityLevel::lodBias)
    const Mesh& LodFor(float screenHeight, float bias) const;

    // Bumped by every change, so the renderer knows when to upload again
    uint64_t Version() const { return m_version; }

    // Engine side: the GPU copy, owned by the renderer's backend
    struct GpuData {
        uint32_t vertexArray = 0;
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        uint32_t generation = 0;
        uint64_t version = 0;
        bool instanced = true;                 // the per-instance matrix arrays are switched on
        std::vector<uint32_t> subMeshOffsets;  // first index of each sub-mesh
    };
    GpuData& Gpu() const { return m_gpu; }

private:
    void Changed() { ++m_version; }

    std::string m_name;
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<Color32> m_colors;
    std::vector<glm::vec2> m_uvs;
    std::vector<std::vector<uint32_t>> m_subMeshes{1};
    Bounds m_bounds;
    std::vector<Lod> m_lods;
    mutable std::vector<Bounds> m_subMeshBounds;
    mutable uint64_t m_subMeshBoundsVersion = 0;
    uint64_t m_version = 1;
    mutable GpuData m_gpu;
};

}  // namespace Engine
