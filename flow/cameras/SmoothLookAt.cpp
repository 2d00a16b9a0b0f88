#include "flow/cameras/SmoothLookAt.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/time/Time.h"

namespace Game::Components {

void SmoothLookAt::Describe(Engine::FieldList<SmoothLookAt>& f) {
    f.Field("_shouldUseUnscaledTime", &SmoothLookAt::_shouldUseUnscaledTime);
}

void SmoothLookAt::Init(std::shared_ptr<const Data::Configs::SmoothLookAtConfig> smoothLookAtConfig,
                        bool shouldUseUnscaledTime) {
    _config = std::move(smoothLookAtConfig);
    _shouldUseUnscaledTime = shouldUseUnscaledTime;
}

void SmoothLookAt::LateUpdate() {
    if (!_config || glm::dot(m_targetDirection, m_targetDirection) < 0.001f) return;
    float dt = _shouldUseUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    Engine::Transform* transform = GetTransform();
    glm::quat target = Engine::Math::LookRotation(m_targetDirection);
    transform->SetRotation(Engine::Math::Slerp(transform->Rotation(), target, dt * _config->lerpSpeed));
}

}  // namespace Game::Components
