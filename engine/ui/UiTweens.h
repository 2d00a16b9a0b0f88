#pragma once

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tween shortcuts on UI properties, with their component as target (Tweens::Kill(component)).
// They hold the component by handle: once it is destroyed the tween is killed. Scale and
// rotation are the transform's (engine/tween/TransformTweens.h). A null component is a
// programming error (assertion) and gives an inactive tween.
Tween DOAnchorPos(RectTransform* rect, glm::vec2 to, float duration);
Tween DOAnchorPosX(RectTransform* rect, float to, float duration);
Tween DOAnchorPosY(RectTransform* rect, float to, float duration);
Tween DOSizeDelta(RectTransform* rect, glm::vec2 to, float duration);
Tween DOColor(Graphic* graphic, const Color& to, float duration);
// Only the alpha
Tween DOFade(Graphic* graphic, float to, float duration);
Tween DOFade(CanvasGroup* group, float to, float duration);

}  // namespace Engine
