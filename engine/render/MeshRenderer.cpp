#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <limits>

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

float MeshRenderer::DistanceTo(const glm::vec3& point) const {
    const Mesh* mesh = FindMesh();
    if (!mesh) return Renderer::DistanceTo(point);
    // The triangles themselves: an arch over the road holds the camera in its box but is
    // metres away from it
    const glm::mat4& toWorld = GetTransform()->LocalToWorldMatrix();
    const std::vector<glm::vec3>& vertices = mesh->Vertices();
    auto world = [&](uint32_t i) { return glm::vec3(toWorld * glm::vec4(vertices[i], 1.0f)); };
    float best = std::numeric_limits<float>::infinity();
    for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
        const std::vector<uint32_t>& triangles = mesh->Triangles(sub);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            glm::vec3 closest =
                ClosestPointOnTriangle(point, world(triangles[i]), world(triangles[i + 1]), world(triangles[i + 2]));
            best = std::min(best, glm::distance(point, closest));
        }
    }
    return best;
}

void MeshRenderer::Submit(const CameraView& view, DrawList& list) {
    const Mesh* mesh = FindMesh();
    if (!mesh || m_materials.empty() || mesh->VertexCount() == 0) return;
    const glm::mat4& model = GetTransform()->LocalToWorldMatrix();
    Bounds world = TransformBounds(mesh->GetBounds(), model);
    if (!view.Sees(world)) return;
    float depth = view.DepthOf(world.center);
    // The nearest the box comes along the view decides its detail, so a long object is not
    // coarsened while one end of it is close
    float nearest = std::max(depth - glm::dot(world.extents, glm::abs(view.forward)), 0.0f);
    const Mesh& drawn = mesh->LodFor(view.ScreenHeightOf(glm::length(world.extents), nearest), view.lodBias);
    // A mesh with more sub-meshes than materials is cut into pieces of the last material (the
    // ground, the road): each piece is tested on its own, and runs of pieces drawn together
    size_t own = m_materials.size() - 1;
    int count = drawn.SubMeshCount();
    for (int s = 0; s < count;) {
        const Material* material = m_materials[std::min<size_t>(size_t(s), own)].get();
        bool piece = size_t(s) >= own && size_t(count) > m_materials.size();
        auto shows = [&](int k) {
            return !drawn.Triangles(k).empty() &&
                   (!piece || !view.partCulling || view.Sees(TransformBounds(drawn.SubMeshBounds(k), model)));
        };
        if (!material || !shows(s)) {
            ++s;
            continue;
        }
        int run = 1;
        while (piece && s + run < count && shows(s + run)) ++run;
        list.AddMesh(drawn, s, *material, model, depth, run);
        s += run;
    }
}

}  // namespace Engine
