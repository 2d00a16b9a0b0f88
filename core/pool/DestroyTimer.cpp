#include "core/pool/DestroyTimer.h"

#include "engine/core/GameObject.h"

namespace Helpers {

void DestroyTimer::Describe(Engine::FieldList<DestroyTimer>& f) {
    f.Field("m_duration", &DestroyTimer::m_duration);
    f.Field("m_autoStart", &DestroyTimer::m_autoStart);
}

void DestroyTimer::StartTimer() {
    TimerState state = m_timer.State();
    if (state == TimerState::Running || state == TimerState::Paused) return;
    m_timer.Start(m_duration);
}

void DestroyTimer::SetTimer(float time) { m_timer.Start(time); }

void DestroyTimer::Start() {
    if (m_autoStart) StartTimer();
}

void DestroyTimer::Update() {
    m_timer.UpdateUnscaled();
    if (!m_timer.Elapsed()) return;
    m_timer.Stop();
    if (m_handle.IsValid()) m_handle.Free();
    else Engine::Object::Destroy(GetGameObject());
}

}  // namespace Helpers
