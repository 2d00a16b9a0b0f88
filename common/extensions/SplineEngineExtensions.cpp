#include "common/extensions/SplineEngineExtensions.h"

#include "engine/spline/Spline.h"

namespace Helpers::SplineEngineExtensions {

Engine::CurveSample GetProjectionSample(const Engine::Spline& spline, const glm::vec3& pointToProject,
                                        float& distanceInSpline) {
    distanceInSpline = 0.0f;
    const auto& curves = spline.Curves();
    Engine::CurveSample best;
    float bestSquared = 0.0f;
    float before = 0.0f, bestBefore = 0.0f;
    for (size_t i = 0; i < curves.size(); ++i) {
        Engine::CurveSample sample = curves[i].Project(pointToProject);
        glm::vec3 offset = sample.location - pointToProject;
        float squared = glm::dot(offset, offset);
        if (i == 0 || squared < bestSquared) {
            best = sample;
            bestSquared = squared;
            bestBefore = before;
        }
        before += curves[i].Length();
    }
    if (!curves.empty()) distanceInSpline = best.distanceInCurve + bestBefore;
    return best;
}

}  // namespace Helpers::SplineEngineExtensions
