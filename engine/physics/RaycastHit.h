#pragma once

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider. The pointers stay valid until the end of the frame the cast ran in
struct RaycastHit {
    glm::vec3 point{0.0f};
    // Unit length, facing the ray's origin
    glm::vec3 normal{0.0f};
    // From the ray's origin to `point`
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body the collider moves with, or nullptr for a static collider
    Rigidbody* rigidbody = nullptr;
    // The body's transform, or the collider's when it has none
    Transform* transform = nullptr;
};

}  // namespace Engine
