#include "common/extensions/SplineEngineExtensions.h"

#include "engine/spline/Spline.h"

namespace Helpers::SplineEngineExtensions {

Engine::CurveSample GetProjectionSample(const Engine::Spline& spline, const glm::vec3& pointToProject,
                                        float& distanceInSpline) {
    return spline.Project(pointToProject, distanceInSpline);
}

}  // namespace Helpers::SplineEngineExtensions
