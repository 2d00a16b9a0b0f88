#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/spline/BezierCurve.h"
#include "engine/spline/CurveSample.h"
#include "engine/spline/SplineNode.h"

namespace Engine {

// The curves through a list of nodes, measured end to end. Where a node gives no handle,
// its handle follows from its neighbours: at an inner node it points along the bisector of
// the two chords, a third of each chord long, so the path bends smoothly through the node
// and a run of evenly spaced nodes on a line is crossed at an even pace; at an end node it
// points at the neighbour's near handle, so the path leaves the end without bending
class BezierPath {
public:
    BezierPath() = default;
    // Nodes are in the space that `toWorld` maps into the world
    explicit BezierPath(const std::vector<SplineNode>& nodes, const glm::mat4& toWorld = glm::mat4(1.0f));

    const std::vector<BezierCurve>& Curves() const { return m_curves; }
    // Metres, the sum of the curve lengths
    float Length() const { return m_length; }
    // Metres from the path's start to the start of curve `index`
    float CurveStart(int index) const { return m_starts[index]; }

    // `distance` from the path's start is clamped to 0..Length(); a path without curves
    // answers the empty sample
    CurveSample SampleAtDistance(float distance) const;
    // The sample of the whole path nearest to `point`, and its distance from the path's start.
    // On equal distances the earlier curve wins, so a point level with a node lands on the end
    // of the curve before it. A path without curves gives the empty sample and distance 0
    CurveSample Project(const glm::vec3& point, float& distanceInSpline) const;

private:
    std::vector<BezierCurve> m_curves;
    std::vector<float> m_starts;
    // The curve at the start of each of Curves().size() even stretches of the length
    std::vector<int> m_bucketCurve;
    float m_bucketsPerMetre = 0.0f;
    float m_length = 0.0f;
};

}  // namespace Engine
