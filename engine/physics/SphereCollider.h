#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// Stays round under any scale: the largest of the three scale factors sizes it
class SphereCollider final : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    static void Describe(FieldList<SphereCollider>& f);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const override;
    float InnerRadius(const glm::vec3& scale) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace Engine
