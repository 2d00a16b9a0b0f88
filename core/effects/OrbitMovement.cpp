#include "core/effects/OrbitMovement.h"

#include "engine/time/Time.h"

namespace Helpers {

void OrbitMovement::Describe(Engine::FieldList<OrbitMovement>& f) {
    f.Field("m_pivot", &OrbitMovement::m_pivot);
    f.Field("m_rotationAxis", &OrbitMovement::m_rotationAxis);
    f.Field("m_speed", &OrbitMovement::m_speed);
    f.Field("m_unscaledTime", &OrbitMovement::m_unscaledTime);
}

void OrbitMovement::Update() {
    Engine::Transform* pivot = m_pivot.Get();
    if (!pivot) return;
    float dt = m_unscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    GetTransform()->RotateAround(pivot->Position(), m_rotationAxis, m_speed * dt);
}

}  // namespace Helpers
