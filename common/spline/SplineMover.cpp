#include "common/spline/SplineMover.h"

#include <algorithm>

#include "engine/platform/Assert.h"

namespace Orvek::Common {

SplineMover SplineMover::Create(int positionIndex, int maxPositionIndices, float speed,
                                std::shared_ptr<const SplinePath> path) {
    SplineMover mover;
    mover.m_path = std::move(path);
    mover.m_speed = speed;
    mover.m_maxPositionIndices = maxPositionIndices;
    mover.SetTargetPosition(positionIndex);
    mover.m_segmentIndex = mover.m_targetSegmentIndex;
    mover.m_t = mover.m_targetT;
    return mover;
}

void SplineMover::SetTargetPosition(int positionIndex) {
    m_targetPositionIndex = positionIndex;
    ConvertToSegmentPosition(positionIndex, m_targetSegmentIndex, m_targetT);
}

void SplineMover::ConvertToSegmentPosition(int positionIndex, int& segmentIndex, float& t) const {
    segmentIndex = positionIndex == 0 ? 0 : positionIndex - 1;
    t = positionIndex == 0 ? 0.0f : 1.0f;
}

int SplineMover::GetNextSegmentIndex(int current, int dir) const {
    return std::clamp(current + dir, 0, std::max(m_maxPositionIndices - 2, 0));
}

void SplineMover::Update(float deltaTime) {
    SW_ASSERT(m_path, "the mover has no path");
    if (!m_path) return;
    if (m_segmentIndex == m_targetSegmentIndex && m_t == m_targetT) {
        m_isMoving = false;
        return;
    }
    bool forward = m_segmentIndex == m_targetSegmentIndex ? m_targetT >= m_t : m_targetSegmentIndex >= m_segmentIndex;
    int dir = forward ? 1 : -1;
    m_isMoving = true;

    // The step is measured against the anchor-to-anchor length of the segment
    int neighbour = GetNextSegmentIndex(m_segmentIndex, dir);
    glm::vec2 from = m_path->GetPosition(m_segmentIndex, m_lastT);
    glm::vec2 to = m_path->GetPosition(neighbour, neighbour != m_segmentIndex ? m_lastT : 1.0f - m_lastT);
    float span = glm::distance(from, to);
    // Anchors on top of each other are crossed in one step rather than divided by zero
    m_t = span > 0.0f ? m_t + float(dir) * m_speed * deltaTime / span : (forward ? 1.0f : 0.0f);
    m_t = std::clamp(m_t, 0.0f, 1.0f);
    // Only the end it moves towards hands it on: a mover that did not move (no speed) stays
    // where it is instead of jumping to the next anchor
    if (forward ? m_t < 1.0f : m_t > 0.0f) return;

    int next = GetNextSegmentIndex(m_segmentIndex, dir);
    if (next != m_segmentIndex) {
        m_segmentIndex = next;
        m_t = forward ? 0.0f : 1.0f;
    }
    m_lastT = m_t;
}

}  // namespace Orvek::Common
