#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/spline/CurveSample.h"

namespace Engine {

// What a curve blends between its two ends besides the position
struct CurveEnd {
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float roll = 0.0f;
    glm::vec2 scale{1.0f};
};

// A cubic Bezier curve measured by arc length. A table of lengths at even steps of the
// parameter is built once, with the speed at each step; a sample by distance looks its step up
// and interpolates the parameter with a cubic Hermite, so it stays exact to well under a
// millimetre at a fixed, small cost
class BezierCurve {
public:
    BezierCurve(const std::array<glm::vec3, 4>& controls, const CurveEnd& start, const CurveEnd& end, int index);

    const std::array<glm::vec3, 4>& Controls() const { return m_controls; }
    glm::vec3 Start() const { return m_controls[0]; }
    glm::vec3 End() const { return m_controls[3]; }
    int Index() const { return m_index; }
    // Metres along the curve
    float Length() const { return m_length; }

    glm::vec3 Location(float time) const {
        // Offsets from the start keep the precision of far-off world positions and give the
        // exact start at 0; the end is returned as it is, so neighbouring curves meet exactly
        // and a point level with a node is equally near both
        if (time >= 1.0f) return m_controls[3];
        float u = 1.0f - time;
        const glm::vec3& start = m_controls[0];
        return start + (m_controls[1] - start) * (3.0f * u * u * time) +
               (m_controls[2] - start) * (3.0f * u * time * time) + (m_controls[3] - start) * (time * time * time);
    }
    // Not normalised: metres per unit of time
    glm::vec3 Derivative(float time) const {
        float u = 1.0f - time;
        return m_hull[0] * (u * u) + m_hull[1] * (2.0f * u * time) + m_hull[2] * (time * time);
    }
    // The squared distance from `point` to the box round the control points, which holds the
    // whole curve: no point of the curve is nearer
    float BoundsDistanceSquared(const glm::vec3& point) const;

    // `distance` is clamped to 0..Length()
    CurveSample SampleAtDistance(float distance) const;
    // `time` is clamped to 0..1
    CurveSample SampleAtTime(float time) const;
    float TimeAtDistance(float distance) const;
    float DistanceAtTime(float time) const;
    // The sample of this curve nearest to `point`
    CurveSample Project(const glm::vec3& point) const;

private:
    CurveSample MakeSample(float time, float distance) const;
    // The table step whose lengths hold `distance`, which is within 0..Length()
    int StepAt(float distance) const;
    float RefineNearest(const glm::vec3& point, float lo, float hi) const;
    float Speed(float time) const { return glm::length(Derivative(time)); }

    std::array<glm::vec3, 4> m_controls;
    std::array<glm::vec3, 3> m_hull;  // 3 × the differences of the controls, for the derivative
    CurveEnd m_start;
    CurveEnd m_end;
    int m_index = 0;
    float m_length = 0.0f;
    // Arc length from the start at time i / steps
    std::vector<float> m_lengths;
    // Time over one step of the table as a cubic of the distance into it:
    // t = t0 + u (c1 + u (c2 + u c3)), u = (distance - s0) * invLength
    struct HermiteStep {
        float s0, invLength, t0, t1, c1, c2, c3;
    };
    std::vector<HermiteStep> m_steps;
    float m_stepsPerMetre = 0.0f;
    float m_invLength = 0.0f;
    glm::vec3 m_boundsMin{0.0f};
    glm::vec3 m_boundsMax{0.0f};
};

}  // namespace Engine
