#pragma once

#include <glm/glm.hpp>

#include "engine/spline/CurveSample.h"

namespace Engine {
class Spline;
}  // namespace Engine

namespace Helpers::SplineEngineExtensions {

// The sample of the whole path nearest to `pointToProject`, and its distance from the path's
// start. On equal distances the earlier curve wins, so a point level with a node lands on the
// end of the curve before it. A path without curves gives the empty sample and distance 0
Engine::CurveSample GetProjectionSample(const Engine::Spline& spline, const glm::vec3& pointToProject,
                                        float& distanceInSpline);

}  // namespace Helpers::SplineEngineExtensions
