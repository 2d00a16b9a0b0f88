#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "flow/levels/ILevelActors.h"

namespace Game::Levels {

// A point of interest in a level (usually on an enemy) that the player's camera turns to
// while it is the nearest one ahead; the level manager finds it among the level's children
class CameraTarget : public Engine::Behaviour, public ILevelCameraTarget {
public:
    glm::vec3 TargetPosition() const override;
    float MaxRange() const override { return m_maxRange; }
    bool IsTargetEnabled() const override { return Enabled(); }

    void SetMaxRange(float range) { m_maxRange = range; }

    static void Describe(Engine::FieldList<CameraTarget>& f);

private:
    // Metres; the target is only considered within this distance, 0 for any distance
    float m_maxRange = 0.0f;
};

}  // namespace Game::Levels
