#pragma once

#include <memory>

#include "common/spline/SplinePath.h"

namespace Orvek::Common {

// Moves along a SplinePath from anchor to anchor at a steady speed. Positions are anchor
// indices: anchor k is the end of segment k - 1 (anchor 0 the start of segment 0)
class SplineMover {
public:
    // Starts standing at anchor `positionIndex`, with `maxPositionIndices` anchors reachable
    static SplineMover Create(int positionIndex, int maxPositionIndices, float speed,
                              std::shared_ptr<const SplinePath> path);

    // Advances towards the target by Speed × deltaTime; stops on reaching it
    void Update(float deltaTime);

    int TargetPositionIndex() const { return m_targetPositionIndex; }
    void SetTargetPositionIndex(int positionIndex) { SetTargetPosition(positionIndex); }
    void SetTargetPosition(int positionIndex);

    void ConvertToSegmentPosition(int positionIndex, int& segmentIndex, float& t) const;
    int GetMaxSegments() const { return m_maxPositionIndices - 1; }
    // The segment after (dir 1) or before (dir -1) `current`, held to the reachable ones
    int GetNextSegmentIndex(int current, int dir) const;

    int CurrentSegmentIndex() const { return m_segmentIndex; }
    float CurrentT() const { return m_t; }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    bool IsMoving() const { return m_isMoving; }

private:
    float m_speed = 0.0f;
    bool m_isMoving = false;
    int m_maxPositionIndices = 0;
    int m_targetPositionIndex = 0;
    int m_targetSegmentIndex = 0;
    float m_targetT = 0.0f;
    int m_segmentIndex = 0;
    float m_t = 0.0f;
    std::shared_ptr<const SplinePath> m_path;
    float m_lastT = 0.0f;  // the end of the segment it entered by
};

}  // namespace Orvek::Common
