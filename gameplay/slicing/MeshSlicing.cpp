#include "gameplay/slicing/MeshSlicing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/slicer/SlicerMeshAdapter.h"

namespace Game::Slicing {
namespace {

// The sub-mesh that takes the cut faces: the one a former cut made, or the one already
// drawn with the cross-section material, or (negative) a new one after the others
int CrossSectionSubMeshOf(const Engine::MeshRenderer& renderer, const Engine::Mesh& mesh,
                          const std::shared_ptr<Engine::Material>& crossSectionMaterial) {
    if (const SlicedMesh* sliced = renderer.GetComponent<SlicedMesh>())
        if (sliced->CrossSectionSubMesh() >= 0 && sliced->CrossSectionSubMesh() < mesh.SubMeshCount())
            return sliced->CrossSectionSubMesh();
    if (!crossSectionMaterial) return -1;
    const auto& materials = renderer.SharedMaterials();
    for (size_t i = 0; i < materials.size() && int(i) < mesh.SubMeshCount(); ++i)
        if (materials[i] == crossSectionMaterial) return int(i);
    return -1;
}

// The cut mesh's copy in the slicer's layout, kept between cuts: a fresh megabyte per cut of a
// 10,000-triangle mesh costs more in page faults than the copy itself
const Engine::SlicerMesh& CopyForSlicer(const Engine::Mesh& mesh) {
    static Engine::SlicerMesh copy;
    copy.positions.assign(mesh.Vertices().begin(), mesh.Vertices().end());
    copy.normals.assign(mesh.Normals().begin(), mesh.Normals().end());
    copy.uvs.assign(mesh.UVs().begin(), mesh.UVs().end());
    copy.colors.assign(mesh.Colors().begin(), mesh.Colors().end());
    copy.subMeshes.resize(size_t(mesh.SubMeshCount()));
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<uint32_t>& triangles = mesh.Triangles(s);
        copy.subMeshes[size_t(s)].assign(triangles.begin(), triangles.end());
    }
    return copy;
}

}  // namespace

Engine::Slicer& SharedSlicer() {
    static Engine::Slicer slicer;
    return slicer;
}

std::optional<SlicedHull> Slice(const Engine::MeshRenderer& renderer, const glm::vec3& planePoint,
                                const glm::vec3& planeNormal,
                                const std::shared_ptr<Engine::Material>& crossSectionMaterial) {
    const Engine::MeshFilter* filter = renderer.GetComponent<Engine::MeshFilter>();
    const Engine::Mesh* mesh = filter ? filter->GetMesh().get() : nullptr;
    if (!mesh || mesh->VertexCount() == 0) return std::nullopt;

    // The plane in the mesh's own axes: points go through the inverse pose, normals through
    // the transposed linear part (so a non-uniform scale keeps the plane where it was)
    const Engine::Transform* transform = renderer.GetTransform();
    const glm::mat4& toWorld = transform->LocalToWorldMatrix();
    const glm::vec3 localPoint = transform->InverseTransformPoint(planePoint);
    glm::vec3 localNormal = glm::transpose(glm::mat3(toWorld)) * planeNormal;
    const float length = glm::length(localNormal);
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    localNormal /= length;

    const int existingCap = CrossSectionSubMeshOf(renderer, *mesh, crossSectionMaterial);
    auto result = std::make_shared<Engine::SliceResult>();
    if (!SharedSlicer().Slice(CopyForSlicer(*mesh), localPoint, localNormal, existingCap, *result)) return std::nullopt;

    SlicedHull hull;
    hull.m_result = std::move(result);
    hull.m_crossSectionSubMesh = existingCap >= 0 ? existingCap : mesh->SubMeshCount();
    hull.m_reusesCrossSection = existingCap >= 0 && !renderer.GetComponent<SlicedMesh>();
    hull.m_materials = renderer.SharedMaterials();
    hull.m_layer = renderer.GetGameObject()->Layer();
    hull.m_position = transform->Position();
    hull.m_rotation = transform->Rotation();
    hull.m_scale = transform->LossyScale();
    return hull;
}

Engine::GameObject* SlicedHull::CreateUpperHull(const Engine::GameObject& original,
                                                std::shared_ptr<Engine::Material> crossSectionMaterial) {
    return CreatePart(true, original, std::move(crossSectionMaterial));
}

Engine::GameObject* SlicedHull::CreateLowerHull(const Engine::GameObject& original,
                                                std::shared_ptr<Engine::Material> crossSectionMaterial) {
    return CreatePart(false, original, std::move(crossSectionMaterial));
}

Engine::GameObject* SlicedHull::CreatePart(bool upper, const Engine::GameObject& original,
                                           std::shared_ptr<Engine::Material> crossSectionMaterial) {
    bool& taken = m_taken[upper ? 0 : 1];
    if (taken || !m_result) return nullptr;
    taken = true;
    Engine::SlicerMesh& piece = upper ? m_result->upper : m_result->lower;

    std::vector<glm::vec3> hullVertices = std::move(SharedSlicer().ComputeHull(piece, MaxHullVertices).vertices);

    // Surface sub-meshes keep their materials (the last one serving any beyond the list, as
    // the renderer draws them); the cut face gets its own unless it joined a sub-mesh
    // already drawn with the cross-section material
    const size_t subMeshes = std::max<size_t>(1, piece.subMeshes.size());
    std::vector<std::shared_ptr<Engine::Material>> materials(subMeshes);
    for (size_t s = 0; s < subMeshes && !m_materials.empty(); ++s)
        materials[s] = m_materials[std::min(s, m_materials.size() - 1)];
    if (!crossSectionMaterial && !m_materials.empty()) crossSectionMaterial = m_materials[0];
    if (!m_reusesCrossSection && size_t(m_crossSectionSubMesh) < subMeshes)
        materials[size_t(m_crossSectionSubMesh)] = std::move(crossSectionMaterial);

    Engine::GameObject* part = Engine::GameObject::Create(original.Name() + (upper ? " (Upper)" : " (Lower)"));
    part->SetLayer(m_layer);
    Engine::Transform* transform = part->GetTransform();
    transform->SetPositionAndRotation(m_position, m_rotation);
    transform->SetLocalScale(m_scale);
    part->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::ToMesh(std::move(piece), part->Name()));
    part->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
    part->AddComponent<SlicedMesh>()->Set(m_crossSectionSubMesh, std::move(hullVertices));
    return part;
}

}  // namespace Game::Slicing
