#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace Engine {

class Camera;
class Material;
class Mesh;

// The six planes of a view volume, normals pointing in
struct Frustum {
    Plane planes[6];

    static Frustum FromViewProjection(const glm::mat4& viewProjection);
    // Conservative: a box near a corner may pass though it is outside
    bool Intersects(const Bounds& box) const;
};

// What one camera sees this frame, as the renderers need it
struct CameraView {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    Frustum frustum;
    uint32_t cullingMask = 0xFFFFFFFFu;
    int width = 1;
    int height = 1;
    // Past this distance along the view axis nothing shows (the fog hides it)
    float cullDistance = std::numeric_limits<float>::infinity();
    // See QualityLevel: 0 always draws the full meshes
    float lodBias = 0.0f;
    // Large meshes leave out the sub-meshes that are out of view
    bool partCulling = false;
    // The camera's lens guard (see Camera::LensGuard): particles nearer than this are not
    // drawn, and fade in over as much again
    float lensGuard = 0.0f;

    static CameraView From(const Camera& camera, int width, int height);
    // In the view volume and nearer than the cull distance (conservative, like the frustum)
    bool Sees(const Bounds& box) const {
        if (DepthOf(box.center) - glm::dot(box.extents, glm::abs(forward)) > cullDistance) return false;
        return frustum.Intersects(box);
    }
    // The share of the view's height a sphere of this radius fills at this depth
    float ScreenHeightOf(float radius, float depth) const {
        return depth > 1e-4f ? radius * projection[1][1] / depth : 1e9f;
    }
    // Distance along the view axis, which orders transparent draws
    float DepthOf(const glm::vec3& world) const { return glm::dot(world - position, forward); }
};

// Vertices of geometry made each frame: trails, particles, screen quads
struct DynamicVertex {
    glm::vec3 position;
    Color32 color;
    glm::vec2 uv;
};

// One draw: instances of a mesh's sub-mesh, or a range of this frame's dynamic indices
struct DrawBatch {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;  // null for dynamic geometry
    int subMesh = 0;
    int subMeshes = 1;   // a run of consecutive sub-meshes drawn as one (pieces of one material)
    uint32_t first = 0;  // first instance matrix, or first dynamic index
    uint32_t count = 0;  // instances, or dynamic indices
    int queue = 0;
    float depth = 0.0f;  // of its nearest instance
};

enum class BatchMode {
    Instanced,  // what shares a mesh and a material is drawn in one instanced call
    PerObject,  // one call per object, state kept from call to call
    Naive,      // one call per object, each setting all its state, as a renderer without batching does
};

// The draws of one camera, collected from the renderers, then sorted and batched: opaque
// queues by material and mesh, transparent queues back to front (runs of the same mesh and
// material still merge). The vectors keep their capacity from frame to frame.
class DrawList {
public:
    void Clear();

    // `subMeshes` consecutive sub-meshes from `subMesh` on, drawn as one
    void AddMesh(const Mesh& mesh, int subMesh, const Material& material, const glm::mat4& model, float depth,
                 int subMeshes = 1);
    // Dynamic geometry: push vertices, then indices into DynamicVertices() (absolute), then
    // call AddDynamic with where the indices start
    std::vector<DynamicVertex>& DynamicVertices() { return m_dynamicVertices; }
    std::vector<uint32_t>& DynamicIndices() { return m_dynamicIndices; }
    const std::vector<DynamicVertex>& DynamicVertices() const { return m_dynamicVertices; }
    const std::vector<uint32_t>& DynamicIndices() const { return m_dynamicIndices; }
    void AddDynamic(const Material& material, uint32_t firstIndex, uint32_t indexCount, float depth);

    // With `nearFirst`, the opaque batches of each queue are then drawn nearest first, so the
    // depth test spares the pixels they hide behind them from shading (a software renderer
    // shades every pixel it is asked to)
    void Build(BatchMode mode, bool nearFirst = false);

    const std::vector<DrawBatch>& Batches() const { return m_batches; }
    const std::vector<glm::mat4>& Instances() const { return m_instances; }
    size_t ItemCount() const { return m_items.size(); }

private:
    struct Item {
        const Material* material;
        const Mesh* mesh;
        int subMesh;
        int subMeshes;
        int queue;
        uint32_t materialId;
        float depth;
        uint32_t payload;  // model matrix index, or first dynamic index
        uint32_t count;    // dynamic indices
    };

    std::vector<Item> m_items;
    std::vector<glm::mat4> m_models;
    std::vector<DynamicVertex> m_dynamicVertices;
    std::vector<uint32_t> m_dynamicIndices;
    std::vector<DrawBatch> m_batches;
    std::vector<glm::mat4> m_instances;
};

}  // namespace Engine
