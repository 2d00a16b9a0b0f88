#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
    // The box around the transformed box: the extents through the absolute matrix
    glm::mat3 a(m);
    for (int c = 0; c < 3; ++c) a[c] = glm::abs(a[c]);
    Bounds world;
    world.center = glm::vec3(m * glm::vec4(local.center, 1.0f));
    world.extents = a * local.extents;
    return world;
}

}  // namespace

void MeshFilter::Describe(FieldList<MeshFilter>& f) { f.Field("m_mesh", &MeshFilter::m_mesh); }

void MeshRenderer::Describe(FieldList<MeshRenderer>& f) { f.Inherit<Renderer>(); }

const Mesh* MeshRenderer::FindMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->GetMesh().get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = FindMesh();
    if (!mesh) return Bounds(GetTransform()->Position(), glm::vec3(0.0f));
    return TransformBounds(mesh->GetBounds(), GetTransform()->LocalToWorldMatrix());
}

void MeshRenderer::Submit(const CameraView& view, DrawList& list) {
    const Mesh* mesh = FindMesh();
    if (!mesh || m_materials.empty() || mesh->VertexCount() == 0) return;
    const glm::mat4& model = GetTransform()->LocalToWorldMatrix();
    Bounds world = TransformBounds(mesh->GetBounds(), model);
    if (!view.frustum.Intersects(world)) return;
    float depth = view.DepthOf(world.center);
    for (int s = 0; s < mesh->SubMeshCount(); ++s) {
        const Material* material = m_materials[std::min<size_t>(size_t(s), m_materials.size() - 1)].get();
        if (material && !mesh->Triangles(s).empty()) list.AddMesh(*mesh, s, *material, model, depth);
    }
}

}  // namespace Engine
