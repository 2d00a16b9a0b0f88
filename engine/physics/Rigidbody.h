#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Engine {

namespace Detail {
struct Actor;
class PhysicsWorld;
}  // namespace Detail

// How a push is given: a force (N) acts over the step, an acceleration (m/s²) over the step
// whatever the mass; an impulse (N·s) and a velocity change (m/s) act at once. For torques the
// same in N·m, rad/s², N·m·s and rad/s
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Continuous detection sweeps a fast body along its step, so it cannot pass through a thin wall.
// A kinematic body with it touches everything its convex colliders passed through on the way
// the game moved it since the last step (a blade swung far in one long frame): those contacts
// begin in the step and end at the next one unless the two still touch
enum class CollisionDetectionMode { Discrete, Continuous };

// Makes its object (and the colliders on it and below it) move under physics. A dynamic body
// is moved by the simulation, which writes its transform after each step; a kinematic body is
// moved by the game (its transform, or MovePosition / MoveRotation) and pushes dynamic bodies
// aside without being pushed. Forces and velocity changes wait for the next physics step.
class Rigidbody final : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms; values below 1e-7 are taken as 1e-7
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    // Share of the velocity lost per second (0: none)
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    CollisionDetectionMode GetCollisionDetectionMode() const { return m_collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // World axes, m/s and rad/s
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // Ignored by kinematic bodies
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // In the object's own axes
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point also turns the body about its centre of mass
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);

    // Moves a kinematic body there over the next step, at the speed that takes (so it pushes
    // what is in its way); a dynamic body is placed there at the next step
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    // The next placement of the body (from its transform or a move) is a jump: it sweeps
    // nothing and pushes nothing on the way, and a kinematic body gets no speed from it
    void Teleport() { m_teleportPending = true; }

    glm::vec3 WorldCenterOfMass() const;
    // A dynamic body at rest for a while stops being simulated until something touches it
    bool IsSleeping() const;
    void WakeUp();

    static void Describe(FieldList<Rigidbody>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Detail::PhysicsWorld;

    // Pushes waiting for the next step, in world axes
    struct PendingPushes {
        glm::vec3 force{0.0f};
        glm::vec3 impulse{0.0f};
        glm::vec3 torque{0.0f};
        glm::vec3 torqueImpulse{0.0f};
        glm::vec3 angularAcceleration{0.0f};
        glm::vec3 angularVelocityChange{0.0f};
        bool any = false;
    };

    void BodyChanged();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    CollisionDetectionMode m_collisionDetection = CollisionDetectionMode::Discrete;

    // Kept while the body is out of the world
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    PendingPushes m_pending;
    bool m_hasMovePosition = false;
    bool m_teleportPending = false;
    bool m_hasMoveRotation = false;
    glm::vec3 m_movePosition{0.0f};
    glm::quat m_moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Detail::Actor* m_actor = nullptr;
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::CollisionDetectionMode, {"Discrete", Engine::CollisionDetectionMode::Discrete},
              {"Continuous", Engine::CollisionDetectionMode::Continuous});
