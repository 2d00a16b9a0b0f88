#include "core/Timer.h"

#include <algorithm>

#include "engine/platform/Assert.h"
#include "engine/time/Time.h"

namespace Helpers {

void Timer::Start(float duration, bool realTime) {
    SW_ASSERT(duration >= 0.0f, "timer duration must not be negative");
    m_duration = duration;
    m_realTime = realTime;
    m_state = TimerState::Running;
    m_timer = 0.0f;
    m_realTimeStarted = realTime ? Engine::Time::RealtimeSinceStartup() : 0.0f;
}

void Timer::Stop() { m_state = TimerState::Disabled; }

void Timer::Pause() {
    if (m_state == TimerState::Running || m_state == TimerState::Elapsed) m_state = TimerState::Paused;
}

void Timer::Unpause() {
    if (m_state == TimerState::Paused) m_state = TimerState::Running;
}

void Timer::Update() { UpdateInternal(Engine::Time::DeltaTime()); }

void Timer::UpdateUnscaled() { UpdateInternal(Engine::Time::UnscaledDeltaTime()); }

void Timer::UpdateUnscaledClamped(float maxDeltaTime) {
    UpdateInternal(std::min(Engine::Time::UnscaledDeltaTime(), maxDeltaTime));
}

void Timer::UpdateInternal(float deltaTime) {
    SW_ASSERT(!m_realTime, "frame-time update of a timer started in real-time mode");
    if (m_state != TimerState::Running) return;
    m_timer += deltaTime;
    if (m_timer > m_duration) m_state = TimerState::Elapsed;
}

float Timer::Progress() const {
    if (m_state == TimerState::Disabled || m_duration == 0.0f) return 1.0f;
    const float progress = m_timer / m_duration;
    return progress < 0.0f ? 0.0f : std::min(progress, 1.0f);
}

}  // namespace Helpers
