#pragma once

#include <string>

#include "core/Timer.h"

namespace Helpers {

// A number that counts from its shown value to a new target over a fixed duration, stepped
// once per frame by its owner, which shows Text. A frame advances the count by at most 1/60 s,
// so a slow device shows the whole count instead of jumping to the end
class UINumberTextAnimator {
public:
    UINumberTextAnimator() = default;
    UINumberTextAnimator(double initialValue, bool isInteger, float duration, float epsilon = 0.001f) {
        Reset(initialValue, isInteger, duration, epsilon);
    }

    std::string Text;
    double CurrentValue = 0.0;
    bool IsInteger = true;
    // Seconds of one count
    float Duration = 1.0f;

    // Shows `initialValue` at once and forgets any running count
    void Reset(double initialValue, bool isInteger, float duration, float epsilon = 0.001f);
    double TargetValue() const { return m_targetValue; }
    // Starts a count from the shown value; a change below the smallest float is ignored
    void SetTargetValue(double value);
    // One frame of the count, on unscaled time
    void Update();
    bool IsDone() const;
    float Progress() const { return m_timer.Progress(); }

private:
    void Show(double value);

    double m_targetValue = 0.0;
    float m_epsilon = 0.001f;
    double m_startValue = 0.0;
    Timer m_timer;
};

}  // namespace Helpers
