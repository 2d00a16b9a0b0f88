#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {
// Queues from here on are drawn back to front
constexpr int kFirstSortedQueue = 2500;
}  // namespace

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    // Gribb and Hartmann: each plane is a sum or difference of the matrix's rows
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    const glm::vec4 p[6] = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                            row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        float length = glm::length(glm::vec3(p[i]));
        f.planes[i].normal = glm::vec3(p[i]) / length;
        f.planes[i].distance = p[i].w / length;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& plane : planes) {
        float reach = glm::dot(box.extents, glm::abs(plane.normal));
        if (plane.GetDistanceToPoint(box.center) < -reach) return false;
    }
    return true;
}

CameraView CameraView::From(const Camera& camera, int width, int height) {
    CameraView v;
    v.camera = &camera;
    v.view = camera.WorldToCameraMatrix();
    v.projection = camera.ProjectionMatrix();
    v.viewProjection = v.projection * v.view;
    const Transform* t = camera.GetTransform();
    v.position = t->Position();
    v.forward = t->Forward();
    v.right = t->Right();
    v.up = t->Up();
    v.frustum = Frustum::FromViewProjection(v.viewProjection);
    v.cullingMask = camera.CullingMask();
    v.lensGuard = camera.LensGuard();
    v.width = width;
    v.height = height;
    return v;
}

void DrawList::Clear() {
    m_items.clear();
    m_models.clear();
    m_dynamicVertices.clear();
    m_dynamicIndices.clear();
    m_batches.clear();
    m_instances.clear();
}

void DrawList::AddMesh(const Mesh& mesh, int subMesh, const Material& material, const glm::mat4& model, float depth,
                       int subMeshes) {
    m_items.push_back({&material, &mesh, subMesh, subMeshes, material.GetRenderQueue(), material.Id(), depth,
                       uint32_t(m_models.size()), 0});
    m_models.push_back(model);
}

void DrawList::AddDynamic(const Material& material, uint32_t firstIndex, uint32_t indexCount, float depth) {
    if (indexCount == 0) return;
    m_items.push_back({&material, nullptr, 0, 1, material.GetRenderQueue(), material.Id(), depth, firstIndex,
                       indexCount});
}

void DrawList::Build(BatchMode mode, bool nearFirst) {
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= kFirstSortedQueue) {
            if (a.depth != b.depth) return a.depth > b.depth;
        } else if (a.materialId != b.materialId) {
            return a.materialId < b.materialId;
        }
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        if (a.subMeshes != b.subMeshes) return a.subMeshes < b.subMeshes;
        if (a.materialId != b.materialId) return a.materialId < b.materialId;
        // Front to back within a batch of opaque instances saves the rasteriser work
        return a.depth < b.depth;
    });
    m_batches.clear();
    m_instances.clear();
    m_instances.reserve(m_models.size());
    for (const Item& item : m_items) {
        if (!item.mesh) {
            m_batches.push_back({item.material, nullptr, 0, 1, item.payload, item.count, item.queue, item.depth});
            continue;
        }
        DrawBatch* last = m_batches.empty() ? nullptr : &m_batches.back();
        bool joins = mode == BatchMode::Instanced && last && last->mesh == item.mesh && last->subMesh == item.subMesh &&
                     last->subMeshes == item.subMeshes && last->material == item.material;
        if (joins) {
            ++last->count;
        } else {
            m_batches.push_back({item.material, item.mesh, item.subMesh, item.subMeshes, uint32_t(m_instances.size()),
                                 1, item.queue, item.depth});
        }
        m_instances.push_back(m_models[item.payload]);
    }
    if (!nearFirst) return;
    // Queues stay in order; within an opaque queue the order of batches changes nothing but cost
    for (auto first = m_batches.begin(); first != m_batches.end();) {
        auto last = std::find_if(first, m_batches.end(), [&](const DrawBatch& b) { return b.queue != first->queue; });
        if (first->queue < kFirstSortedQueue)
            std::stable_sort(first, last, [](const DrawBatch& a, const DrawBatch& b) { return a.depth < b.depth; });
        first = last;
    }
}

}  // namespace Engine
