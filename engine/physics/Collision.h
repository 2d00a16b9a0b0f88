#pragma once

#include <array>
#include <span>

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a solid contact, seen from the object the notice goes to
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Unit length, pointing from the other collider towards this one
    glm::vec3 normal{0.0f};
    // Negative while the shapes overlap
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A solid contact as the object the notice goes to sees it: everything names the other side.
// Pointers are valid during the notice
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the other collider's body, nullptr for a static one
    GameObject* gameObject = nullptr;  // the other body's object, or the other collider's
    Transform* transform = nullptr;
    // The other body's velocity minus this one's, when the contact began
    glm::vec3 relativeVelocity{0.0f};
    // Total impulse of the step that began the contact, along the contact normals
    glm::vec3 impulse{0.0f};
    // Empty when the contact ends
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};

    std::span<const ContactPoint> Contacts() const { return {contacts.data(), size_t(contactCount)}; }
    const ContactPoint& GetContact(int index) const { return contacts[size_t(index)]; }
};

}  // namespace Engine
