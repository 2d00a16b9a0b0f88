#pragma once

#include <chrono>

namespace Orvek::Common {

using Seconds = std::chrono::duration<double>;

// A deadline on the engine's real-time clock (the wall clock in a window, the virtual clock
// headless and in tests). Unlike the game's frame-driven countdown, nothing advances it:
// it only compares the clock with the deadline it was given.
class Timer {
public:
    Timer() = default;
    explicit Timer(Seconds duration) { Initialize(duration); }

    void Initialize(Seconds duration);
    void Reset() { Initialize(m_duration); }

    bool IsWorking() const;
    bool IsElapsed() const { return !IsWorking(); }
    Seconds Duration() const { return m_duration; }

private:
    double m_threshold = 0.0;  // seconds on the engine clock
    Seconds m_duration{0.0};
};

}  // namespace Orvek::Common
