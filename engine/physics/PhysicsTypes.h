#pragma once

namespace Engine {

// Registers the physics components ("Rigidbody", "BoxCollider", "SphereCollider",
// "CapsuleCollider", "MeshCollider") and records ("PhysicsMaterial", "PhysicsSettings") for data
void RegisterPhysicsComponents();

}  // namespace Engine
