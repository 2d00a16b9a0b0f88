#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"

namespace Orvek::Common {

// A 2D path of cubic Bezier segments for editing: anchors at 0, 3, 6, ... with two control
// points between neighbouring anchors. An open path has 3n + 1 points for n segments, a
// closed one 3n (the last segment's controls lead back to anchor 0). With automatic control
// points on, the controls follow the anchors and cannot be moved themselves
class SplinePath {
public:
    SplinePath() = default;
    // One segment from centre - (1, 0) to centre + (1, 0), open, controls moved by hand
    explicit SplinePath(const glm::vec2& centre);

    static void Describe(Engine::FieldList<SplinePath>& f) {
        f.Field("points", &SplinePath::m_points);
        f.Field("isClosed", &SplinePath::m_isClosed);
        f.Field("autoSetControlPoints", &SplinePath::m_autoSetControlPoints);
    }

    // Point i, 0..NumPoints() - 1
    const glm::vec2& operator[](int i) const;
    int NumPoints() const { return int(m_points.size()); }
    int NumSegments() const { return NumPoints() / 3; }

    bool IsClosed() const { return m_isClosed; }
    // Closing adds the two controls of the segment back to anchor 0; opening removes them
    void SetIsClosed(bool closed);
    bool AutoSetControlPoints() const { return m_autoSetControlPoints; }
    // Switching on places every control point at once
    void SetAutoSetControlPoints(bool automatic);

    // A new last anchor, its controls mirroring the current last control
    void AddSegment(const glm::vec2& anchorPos);
    // A new anchor in the middle of segment `segmentIndex`
    void SplitSegment(const glm::vec2& anchorPos, int segmentIndex);
    // Removes an anchor and its two controls; the path keeps at least one segment (two when closed)
    void DeleteSegment(int anchorIndex);
    // An anchor drags its controls along; a control turns its partner across the anchor
    void MovePoint(int i, const glm::vec2& pos);

    std::array<glm::vec2, 4> GetPointsInSegment(int i) const;
    glm::vec2 GetPosition(int segmentIndex, float t) const;
    // Points `spacing` apart along the path from its first point; `resolution` sets how finely
    // each segment is walked (ten steps per unit of its estimated length at 1)
    std::vector<glm::vec2> CalculateEvenlySpacedPoints(float spacing, float resolution = 1.0f) const;

    void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);
    void AutoSetAllControlPoints();
    void AutoSetAnchorControlPoints(int anchorIndex);
    void AutoSetStartAndEndControls();
    // Wraps an index around the point list, for closed paths
    int LoopIndex(int i) const;

private:
    bool Exists(int i) const { return i >= 0 && i < NumPoints(); }
    bool Reaches(int i) const { return m_isClosed || Exists(i); }
    glm::vec2& At(int i) { return m_points[LoopIndex(i)]; }

    std::vector<glm::vec2> m_points;
    bool m_isClosed = false;
    bool m_autoSetControlPoints = false;
};

}  // namespace Orvek::Common
