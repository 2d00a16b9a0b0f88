#pragma once

#include <memory>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

// Holds the mesh its object's MeshRenderer draws; data names it as a registered mesh
class MeshFilter : public Component {
public:
    static void Describe(FieldList<MeshFilter>& f);

    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

// Draws its object's MeshFilter mesh: sub-mesh i with material i (the last material serves
// any sub-meshes beyond the list)
class MeshRenderer : public Renderer {
public:
    static void Describe(FieldList<MeshRenderer>& f);

    Bounds WorldBounds() const override;
    float DistanceTo(const glm::vec3& point) const override;
    void Submit(const CameraView& view, DrawList& list) override;

private:
    const Mesh* FindMesh() const;
};

}  // namespace Engine
