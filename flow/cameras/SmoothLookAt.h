#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "core/config/SmoothLookAtConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Game::Components {

// Turns its object towards TargetDirection a little every frame, after every other update
// has had its say about where to look; world up stays up
class SmoothLookAt : public Engine::Behaviour {
public:
    void Init(std::shared_ptr<const Data::Configs::SmoothLookAtConfig> smoothLookAtConfig, bool shouldUseUnscaledTime);

    // Where to look, in world space; shorter than about 0.03 leaves the rotation alone
    glm::vec3 TargetDirection() const { return m_targetDirection; }
    void SetTargetDirection(const glm::vec3& direction) { m_targetDirection = direction; }

    static void Describe(Engine::FieldList<SmoothLookAt>& f);

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<const Data::Configs::SmoothLookAtConfig> _config;
    bool _shouldUseUnscaledTime = false;
    glm::vec3 m_targetDirection{0.0f};
};

}  // namespace Game::Components
