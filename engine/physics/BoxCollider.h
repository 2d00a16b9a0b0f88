#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    // Edge lengths in the object's own axes, before scaling
    glm::vec3 Size() const { return m_size; }
    void SetSize(const glm::vec3& size);

    static void Describe(FieldList<BoxCollider>& f);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const override;
    float InnerRadius(const glm::vec3& scale) const override;

private:
    glm::vec3 m_size{1.0f};
};

}  // namespace Engine
