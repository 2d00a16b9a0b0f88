#include "engine/physics/PhysicsTypes.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void PhysicsMaterial::Describe(FieldList<PhysicsMaterial>& f) {
    f.Field("friction", &PhysicsMaterial::friction);
    f.Field("bounciness", &PhysicsMaterial::bounciness);
    f.Field("frictionCombine", &PhysicsMaterial::frictionCombine);
    f.Field("bounceCombine", &PhysicsMaterial::bounceCombine);
}

namespace {

float Combine(float a, float b, PhysicsMaterialCombine ma, PhysicsMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicsMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum: return std::min(a, b);
        case PhysicsMaterialCombine::Multiply: return a * b;
        case PhysicsMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace

float PhysicsMaterial::CombineFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.friction, b.friction, a.frictionCombine, b.frictionCombine);
}

float PhysicsMaterial::CombineBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

void RegisterPhysicsComponents() {
    TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody");
    TypeRegistry::RegisterComponent<BoxCollider>("BoxCollider");
    TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider");
    TypeRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::RegisterComponent<MeshCollider>("MeshCollider");
    TypeRegistry::RegisterRecord<PhysicsMaterial>("PhysicsMaterial");
    TypeRegistry::RegisterRecord<PhysicsSettings>("PhysicsSettings");
}

}  // namespace Engine
