#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

// The convex hull of a point cloud (a mesh's vertices, a sliced piece), in the object's own
// axes. Without points it is a point at its centre, rounded by the collision margin
class MeshCollider final : public Collider {
public:
    const std::vector<glm::vec3>& Vertices() const { return m_vertices; }
    void SetVertices(std::vector<glm::vec3> vertices);

    static void Describe(FieldList<MeshCollider>& f);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const override;
    float InnerRadius(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> m_vertices;
};

}  // namespace Engine
