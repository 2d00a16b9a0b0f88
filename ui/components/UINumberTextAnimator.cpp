#include "ui/components/UINumberTextAnimator.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Helpers {
namespace {

// A slow frame moves the count on by no more than a 60 Hz frame would
constexpr float kMaxStep = 0.01666666f;

std::string Format(double value) {
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void UINumberTextAnimator::Reset(double initialValue, bool isInteger, float duration, float epsilon) {
    m_startValue = initialValue;
    m_targetValue = initialValue;
    IsInteger = isInteger;
    Duration = duration;
    m_epsilon = epsilon;
    m_timer.Start(0.0f);
    Show(initialValue);
}

void UINumberTextAnimator::SetTargetValue(double value) {
    if (std::abs(value - m_targetValue) < double(std::numeric_limits<float>::denorm_min())) return;
    m_startValue = CurrentValue;
    m_targetValue = value;
    m_timer.Start(Duration);
}

void UINumberTextAnimator::Update() {
    m_timer.UpdateUnscaledClamped(kMaxStep);
    double t = m_timer.Progress();
    double value = m_startValue + (m_targetValue - m_startValue) * t;
    if (std::abs(value - m_targetValue) <= m_epsilon) {
        value = m_targetValue;
        m_startValue = m_targetValue;
    }
    Show(value);
}

bool UINumberTextAnimator::IsDone() const { return std::abs(CurrentValue - m_targetValue) <= m_epsilon; }

void UINumberTextAnimator::Show(double value) {
    // Halves go to the even neighbour, the default rounding mode
    CurrentValue = IsInteger ? std::nearbyint(value) : value;
    // No "-0" on screen
    if (CurrentValue == 0.0) CurrentValue = 0.0;
    Text = Format(CurrentValue);
}

}  // namespace Helpers
