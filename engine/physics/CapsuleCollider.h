#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

enum class CapsuleDirection { X, Y, Z };

// A cylinder with round caps along one of the object's axes. The scale along that axis
// stretches the height; the larger of the other two sizes the radius
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    // End to end, caps included; never less than twice the radius
    float Height() const { return m_height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return m_direction; }
    void SetDirection(CapsuleDirection direction);

    static void Describe(FieldList<CapsuleCollider>& f);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const override;
    float InnerRadius(const glm::vec3& scale) const override;

private:
    // Scaled radius and scaled height between the cap centres
    void ScaledSize(const glm::vec3& scale, float& radius, float& cylinder) const;

    float m_radius = 0.5f;
    float m_height = 2.0f;
    CapsuleDirection m_direction = CapsuleDirection::Y;
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::CapsuleDirection, {"X", Engine::CapsuleDirection::X}, {"Y", Engine::CapsuleDirection::Y},
              {"Z", Engine::CapsuleDirection::Z});
