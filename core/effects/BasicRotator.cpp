#include "core/effects/BasicRotator.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Helpers {

void BasicRotator::Describe(Engine::FieldList<BasicRotator>& f) {
    f.Field("m_anglesPerSecond", &BasicRotator::m_anglesPerSecond);
    f.Field("m_speed", &BasicRotator::m_speed);
    f.Field("m_space", &BasicRotator::m_space);
    f.Field("m_useUnscaledTime", &BasicRotator::m_useUnscaledTime);
    f.Field("m_usePhysicsStep", &BasicRotator::m_usePhysicsStep);
}

void BasicRotator::Update() {
    if (!m_usePhysicsStep) Turn(m_useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
}

void BasicRotator::FixedUpdate() {
    if (m_usePhysicsStep) Turn(Engine::Time::FixedDeltaTime());
}

void BasicRotator::Turn(float seconds) {
    GetTransform()->Rotate(m_anglesPerSecond * m_speed * seconds,
                           m_space == RotationSpace::World ? Engine::Space::World : Engine::Space::Self);
}

}  // namespace Helpers
