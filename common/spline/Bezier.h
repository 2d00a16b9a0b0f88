#pragma once

#include <glm/glm.hpp>

// 2D Bezier curves by repeated interpolation; t is clamped to 0..1
namespace Orvek::Common::Bezier {

glm::vec2 EvaluateQuadratic(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, float t);
glm::vec2 EvaluateCubic(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d, float t);

}  // namespace Orvek::Common::Bezier
