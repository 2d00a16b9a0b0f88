#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace Engine {

class Rigidbody;

namespace Detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace Detail

// A collision shape on a game object. It moves with the nearest enabled Rigidbody on its
// object or above it; without one it is static. Its size is scaled by its object's world
// scale. A trigger volume reports overlaps and pushes nothing.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // The shape's middle in the object's own axes, before scaling
    glm::vec3 Center() const { return m_center; }
    void SetCenter(const glm::vec3& center);
    const PhysicsMaterial& Material() const { return m_material; }
    void SetMaterial(const PhysicsMaterial& material) { m_material = material; }
    // The enabled body this collider moves with; nullptr for a static collider
    Rigidbody* AttachedRigidbody() const;

    static void Describe(FieldList<Collider>& f);

    // Engine side: the shape for this world scale (absolute values), with its centre of mass at
    // its origin; `massCentre` is where that lies from Center(), in scaled own axes
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const = 0;
    // Engine side: radius of a sphere that fits inside the scaled shape, for swept tests
    virtual float InnerRadius(const glm::vec3& scale) const = 0;

protected:
    Collider();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a size changes, so the world rebuilds the shape
    void ShapeChanged();

private:
    bool InWorld() const;

    friend class Detail::PhysicsWorld;

    bool m_isTrigger = false;
    glm::vec3 m_center{0.0f};
    AssetRef<PhysicsMaterial> m_materialAsset;
    PhysicsMaterial m_material;
    std::unique_ptr<Detail::ColliderState> m_state;
};

}  // namespace Engine
