#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// How a rotation tween to Euler angles turns: the shortest way to the end orientation, or
// through every degree between the start angles and the end ones (more than a full turn)
enum class RotateMode { Fast, FastBeyond360 };

// Shortcuts on a transform, with the transform as their target (Tweens::Kill(transform)).
// They hold the transform by handle: once it is destroyed the tween is killed. A null
// transform is a programming error (assertion) and gives an inactive tween.
Tween DOMove(Transform* transform, const glm::vec3& to, float duration);
Tween DOLocalMove(Transform* transform, const glm::vec3& to, float duration);
Tween DOLocalMoveX(Transform* transform, float to, float duration);
Tween DOLocalMoveY(Transform* transform, float to, float duration);
Tween DOLocalMoveZ(Transform* transform, float to, float duration);
Tween DOScale(Transform* transform, const glm::vec3& to, float duration);
Tween DOScale(Transform* transform, float to, float duration);
// Euler degrees, world and local
Tween DORotate(Transform* transform, const glm::vec3& to, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, const glm::vec3& to, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* transform, const glm::quat& to, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, const glm::quat& to, float duration);
// Local scale, position or Euler angles out by `punch` and back (see Tweens::Punch)
Tween DOPunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchRotation(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

}  // namespace Engine
