#include "common/spline/Bezier.h"

#include "engine/math/VectorUtils.h"

namespace Orvek::Common::Bezier {

using Engine::Math::Lerp;

glm::vec2 EvaluateQuadratic(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, float t) {
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

glm::vec2 EvaluateCubic(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d, float t) {
    return Lerp(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

}  // namespace Orvek::Common::Bezier
