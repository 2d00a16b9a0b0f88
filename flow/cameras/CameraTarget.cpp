#include "flow/cameras/CameraTarget.h"

#include "engine/core/Transform.h"

namespace Game::Levels {

glm::vec3 CameraTarget::TargetPosition() const { return GetTransform()->Position(); }

void CameraTarget::Describe(Engine::FieldList<CameraTarget>& f) { f.Field("m_maxRange", &CameraTarget::m_maxRange); }

}  // namespace Game::Levels
