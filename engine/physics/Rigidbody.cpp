#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

Detail::PhysicsWorld& World() { return Detail::PhysicsWorld::Get(); }

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (m_actor) World().ForgetBody(*this);
}

void Rigidbody::Describe(FieldList<Rigidbody>& f) {
    f.Field("mass", &Rigidbody::m_mass);
    f.Field("drag", &Rigidbody::m_drag);
    f.Field("angularDrag", &Rigidbody::m_angularDrag);
    f.Field("useGravity", &Rigidbody::m_useGravity);
    f.Field("isKinematic", &Rigidbody::m_isKinematic);
    f.Field("collisionDetectionMode", &Rigidbody::m_collisionDetection);
}

void Rigidbody::OnEnable() { World().AddBody(*this); }
void Rigidbody::OnDisable() { World().RemoveBody(*this); }

void Rigidbody::BodyChanged() {
    if (m_actor) World().UpdateBody(*this);
}

void Rigidbody::SetMass(float mass) {
    m_mass = mass;
    BodyChanged();
}

void Rigidbody::SetDrag(float drag) {
    m_drag = drag;
    BodyChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = drag;
    BodyChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (m_useGravity == useGravity) return;
    m_useGravity = useGravity;
    BodyChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (m_isKinematic == isKinematic) return;
    m_isKinematic = isKinematic;
    BodyChanged();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (m_collisionDetection == mode) return;
    m_collisionDetection = mode;
    BodyChanged();
}

glm::vec3 Rigidbody::Velocity() const {
    return m_actor ? Detail::ToGlm(m_actor->Rigid()->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    m_velocity = velocity;
    if (!m_actor) return;
    m_actor->Rigid()->setLinearVelocity(Detail::ToBt(velocity));
    m_actor->Rigid()->activate();
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return m_actor ? Detail::ToGlm(m_actor->Rigid()->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    m_angularVelocity = velocity;
    if (!m_actor) return;
    m_actor->Rigid()->setAngularVelocity(Detail::ToBt(velocity));
    m_actor->Rigid()->activate();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (m_isKinematic) return;
    float mass = std::max(m_mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force: m_pending.force += force; break;
        case ForceMode::Acceleration: m_pending.force += force * mass; break;
        case ForceMode::Impulse: m_pending.impulse += force; break;
        case ForceMode::VelocityChange: m_pending.impulse += force * mass; break;
    }
    m_pending.any = true;
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(GetTransform()->Rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: m_pending.torque += torque; break;
        case ForceMode::Acceleration: m_pending.angularAcceleration += torque; break;
        case ForceMode::Impulse: m_pending.torqueImpulse += torque; break;
        case ForceMode::VelocityChange: m_pending.angularVelocityChange += torque; break;
    }
    m_pending.any = true;
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(GetTransform()->Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(glm::cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    m_movePosition = position;
    m_hasMovePosition = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    m_moveRotation = glm::normalize(rotation);
    m_hasMoveRotation = true;
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    return m_actor ? Detail::ToGlm(m_actor->Rigid()->getCenterOfMassPosition()) : GetTransform()->Position();
}

bool Rigidbody::IsSleeping() const { return m_actor && !m_isKinematic && !m_actor->Rigid()->isActive(); }

void Rigidbody::WakeUp() {
    if (m_actor) m_actor->Rigid()->activate(true);
}

}  // namespace Engine
