#include "engine/physics/Collider.h"

#include "engine/assets/Assets.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

Detail::PhysicsWorld& World() { return Detail::PhysicsWorld::Get(); }

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    if (m_state && m_state->serial) World().ForgetCollider(*this);
}

void Collider::Describe(FieldList<Collider>& f) {
    f.Field("isTrigger", &Collider::m_isTrigger);
    f.Field("center", &Collider::m_center);
    f.Field("material", &Collider::m_materialAsset);
}

void Collider::Awake() {
    if (!m_materialAsset.IsSet()) return;
    if (auto material = Assets::LoadConfig(m_materialAsset)) m_material = *material;
}

void Collider::OnEnable() { World().AddCollider(*this); }
void Collider::OnDisable() { World().RemoveCollider(*this); }

bool Collider::InWorld() const { return m_state && m_state->serial; }

void Collider::SetIsTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    // A different kind of object in the world: what it touched ends, and begins again if it still does
    bool inWorld = InWorld();
    if (inWorld) World().RemoveCollider(*this);
    m_isTrigger = isTrigger;
    if (inWorld && IsActiveAndEnabled()) World().AddCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    m_center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return m_state && m_state->actor ? m_state->actor->body : nullptr; }

void Collider::ShapeChanged() {
    if (InWorld()) World().RebuildCollider(*this);
}

}  // namespace Engine
