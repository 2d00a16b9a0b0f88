#include "common/spline/SplinePath.h"

#include <cmath>

#include "common/spline/Bezier.h"
#include "engine/math/VectorUtils.h"
#include "engine/platform/Assert.h"

namespace Orvek::Common {

using Engine::Math::Normalize;

SplinePath::SplinePath(const glm::vec2& centre)
    : m_points{centre + glm::vec2(-1.0f, 0.0f), centre + glm::vec2(-0.5f, 0.5f), centre + glm::vec2(0.5f, -0.5f),
               centre + glm::vec2(1.0f, 0.0f)} {}

const glm::vec2& SplinePath::operator[](int i) const {
    SW_ASSERT(Exists(i), "point index out of range");
    static const glm::vec2 none(0.0f);
    return Exists(i) ? m_points[i] : none;
}

int SplinePath::LoopIndex(int i) const {
    int count = NumPoints();
    if (count == 0) return 0;
    return ((i % count) + count) % count;
}

void SplinePath::SetIsClosed(bool closed) {
    if (closed == m_isClosed) return;
    SW_ASSERT(NumPoints() >= 4, "a path needs a segment to open or close");
    if (NumPoints() < 4) return;
    m_isClosed = closed;
    if (closed) {
        glm::vec2 last = m_points.back(), beforeLast = m_points[NumPoints() - 2];
        m_points.push_back(last * 2.0f - beforeLast);
        m_points.push_back(m_points[0] * 2.0f - m_points[1]);
        if (m_autoSetControlPoints) {
            AutoSetAnchorControlPoints(0);
            AutoSetAnchorControlPoints(NumPoints() - 3);
        }
    } else {
        m_points.resize(m_points.size() - 2);
        if (m_autoSetControlPoints) AutoSetStartAndEndControls();
    }
}

void SplinePath::SetAutoSetControlPoints(bool automatic) {
    if (automatic == m_autoSetControlPoints) return;
    m_autoSetControlPoints = automatic;
    if (automatic) AutoSetAllControlPoints();
}

void SplinePath::AddSegment(const glm::vec2& anchorPos) {
    SW_ASSERT(NumPoints() >= 2, "a path needs a segment to add to");
    if (NumPoints() < 2) return;
    glm::vec2 last = m_points.back(), beforeLast = m_points[NumPoints() - 2];
    m_points.push_back(last * 2.0f - beforeLast);
    m_points.push_back((m_points.back() + anchorPos) * 0.5f);
    m_points.push_back(anchorPos);
    if (m_autoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void SplinePath::SplitSegment(const glm::vec2& anchorPos, int segmentIndex) {
    SW_ASSERT(segmentIndex >= 0 && segmentIndex < NumSegments(), "segment index out of range");
    if (segmentIndex < 0 || segmentIndex >= NumSegments()) return;
    m_points.insert(m_points.begin() + segmentIndex * 3 + 2, {glm::vec2(0.0f), anchorPos, glm::vec2(0.0f)});
    if (m_autoSetControlPoints) AutoSetAllAffectedControlPoints(segmentIndex * 3 + 3);
    else AutoSetAnchorControlPoints(segmentIndex * 3 + 3);
}

void SplinePath::DeleteSegment(int anchorIndex) {
    SW_ASSERT(Exists(anchorIndex) && anchorIndex % 3 == 0, "not the index of an anchor");
    if (!Exists(anchorIndex) || anchorIndex % 3 != 0) return;
    if (!(NumSegments() > 2 || (!m_isClosed && NumSegments() > 1))) return;
    if (anchorIndex == 0) {
        if (m_isClosed) m_points.back() = m_points[2];
        m_points.erase(m_points.begin(), m_points.begin() + 3);
    } else if (anchorIndex == NumPoints() - 1 && !m_isClosed) {
        m_points.erase(m_points.begin() + anchorIndex - 2, m_points.begin() + anchorIndex + 1);
    } else {
        m_points.erase(m_points.begin() + anchorIndex - 1, m_points.begin() + anchorIndex + 2);
    }
}

void SplinePath::MovePoint(int i, const glm::vec2& pos) {
    SW_ASSERT(Exists(i), "point index out of range");
    if (!Exists(i)) return;
    bool anchor = i % 3 == 0;
    if (!anchor && m_autoSetControlPoints) return;

    glm::vec2 offset = pos - m_points[i];
    m_points[i] = pos;
    if (m_autoSetControlPoints) {
        AutoSetAllAffectedControlPoints(i);
    } else if (anchor) {
        if (Reaches(i + 1)) At(i + 1) += offset;
        if (Reaches(i - 1)) At(i - 1) += offset;
    } else {
        // Keep the anchor's two controls on one line through it
        bool nextIsAnchor = (i + 1) % 3 == 0;
        int partner = nextIsAnchor ? i + 2 : i - 2;
        int anchorIndex = nextIsAnchor ? i + 1 : i - 1;
        if (Reaches(partner)) {
            glm::vec2 anchorPos = At(anchorIndex);
            float distance = glm::length(anchorPos - At(partner));
            At(partner) = anchorPos + Normalize(anchorPos - pos) * distance;
        }
    }
}

std::array<glm::vec2, 4> SplinePath::GetPointsInSegment(int i) const {
    SW_ASSERT(i >= 0 && i < NumSegments(), "segment index out of range");
    if (i < 0 || i >= NumSegments()) return {};
    return {m_points[i * 3], m_points[i * 3 + 1], m_points[i * 3 + 2], m_points[LoopIndex(i * 3 + 3)]};
}

glm::vec2 SplinePath::GetPosition(int segmentIndex, float t) const {
    auto p = GetPointsInSegment(segmentIndex);
    return Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
}

std::vector<glm::vec2> SplinePath::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    SW_ASSERT(spacing > 0.0f, "spacing must be positive");
    if (NumPoints() == 0) return {};
    std::vector<glm::vec2> spaced{m_points[0]};
    // A spacing of zero would never stop emitting points
    if (!(spacing > 0.0f)) return spaced;
    glm::vec2 previous = m_points[0];
    float sinceLast = 0.0f;
    for (int segment = 0; segment < NumSegments(); ++segment) {
        auto p = GetPointsInSegment(segment);
        float controlNet = glm::distance(p[0], p[1]) + glm::distance(p[1], p[2]) + glm::distance(p[2], p[3]);
        float estimatedLength = glm::distance(p[0], p[3]) + controlNet / 2.0f;
        // At least one step, so a zero or negative resolution cannot stall the walk
        int divisions = std::max(1, int(std::ceil(estimatedLength * resolution * 10.0f)));
        float t = 0.0f;
        while (t <= 1.0f) {
            t += 1.0f / float(divisions);
            glm::vec2 onCurve = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
            sinceLast += glm::distance(previous, onCurve);
            while (sinceLast >= spacing) {
                float overshoot = sinceLast - spacing;
                glm::vec2 point = onCurve + Normalize(previous - onCurve) * overshoot;
                spaced.push_back(point);
                sinceLast = overshoot;
                previous = point;
            }
            previous = onCurve;
        }
    }
    return spaced;
}

void SplinePath::AutoSetAllAffectedControlPoints(int updatedAnchorIndex) {
    for (int i = updatedAnchorIndex - 3; i <= updatedAnchorIndex + 3; i += 3)
        if (Reaches(i)) AutoSetAnchorControlPoints(LoopIndex(i));
    AutoSetStartAndEndControls();
}

void SplinePath::AutoSetAllControlPoints() {
    for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
    AutoSetStartAndEndControls();
}

void SplinePath::AutoSetAnchorControlPoints(int anchorIndex) {
    SW_ASSERT(Exists(anchorIndex), "anchor index out of range");
    if (!Exists(anchorIndex)) return;
    glm::vec2 anchorPos = m_points[anchorIndex];
    glm::vec2 direction(0.0f);
    float distances[2] = {0.0f, 0.0f};
    if (Reaches(anchorIndex - 3)) {
        glm::vec2 offset = At(anchorIndex - 3) - anchorPos;
        direction += Normalize(offset);
        distances[0] = glm::length(offset);
    }
    if (Reaches(anchorIndex + 3)) {
        glm::vec2 offset = At(anchorIndex + 3) - anchorPos;
        direction -= Normalize(offset);
        distances[1] = -glm::length(offset);
    }
    direction = Normalize(direction);
    for (int side = 0; side < 2; ++side) {
        int control = anchorIndex + side * 2 - 1;
        if (Reaches(control)) At(control) = anchorPos + direction * distances[side] * 0.5f;
    }
}

void SplinePath::AutoSetStartAndEndControls() {
    if (m_isClosed || NumPoints() < 4) return;
    int n = NumPoints();
    m_points[1] = (m_points[0] + m_points[2]) * 0.5f;
    m_points[n - 2] = (m_points[n - 1] + m_points[n - 3]) * 0.5f;
}

}  // namespace Orvek::Common
