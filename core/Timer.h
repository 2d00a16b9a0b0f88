#pragma once

#include <cstdint>

namespace Helpers {

enum class TimerState : int32_t {
    Disabled = 0,
    Running = 1,
    Elapsed = 2,
    Paused = 3,
};

// Countdown with no clock of its own: the owner advances it, normally once per frame with
// UpdateUnscaled so slow motion does not stretch it, and polls Elapsed or Progress.
// Allocates nothing; start it again to reuse it.
class Timer {
public:
    // Restarts from 0 whatever the state. `duration` in seconds, not negative.
    // Real-time mode only records the start moment; no update serves it.
    void Start(float duration, bool realTime = false);
    // Disables the timer and keeps the time spent
    void Stop();
    // Running or Elapsed becomes Paused
    void Pause();
    // Paused becomes Running; a timer paused after it elapsed elapses again on its next update
    void Unpause();

    // By the frame time scaled by the game's time scale
    void Update();
    void UpdateUnscaled();
    // By the unscaled frame time, at most `maxDeltaTime` seconds, so a hitch cannot jump
    void UpdateUnscaledClamped(float maxDeltaTime = 0.01666666f);

    void ForceSetElapsed() { m_state = TimerState::Elapsed; }

    bool Elapsed() const { return m_state == TimerState::Elapsed; }
    TimerState State() const { return m_state; }
    // Seconds accumulated since the last Start
    float TimeSpent() const { return m_timer; }
    // 0..1; 1 when disabled or started with a duration of 0
    float Progress() const;

private:
    void UpdateInternal(float deltaTime);

    TimerState m_state = TimerState::Disabled;
    float m_timer = 0.0f;
    float m_duration = 0.0f;
    bool m_realTime = false;
    float m_realTimeStarted = 0.0f;
};

}  // namespace Helpers
