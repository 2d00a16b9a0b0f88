#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (GetGameObject()) World::Reconcile(this);
}

void Behaviour::Update() {
    m_overrides &= uint8_t(~(1u << UpdatePass));
    World::RemoveFromPass(this, UpdatePass);
}

void Behaviour::FixedUpdate() {
    m_overrides &= uint8_t(~(1u << FixedUpdatePass));
    World::RemoveFromPass(this, FixedUpdatePass);
}

void Behaviour::LateUpdate() {
    m_overrides &= uint8_t(~(1u << LateUpdatePass));
    World::RemoveFromPass(this, LateUpdatePass);
}

}  // namespace Engine
