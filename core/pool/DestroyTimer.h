#pragma once

#include "core/Timer.h"
#include "core/pool/ObjectPool.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Helpers {

// Removes its object a set time of real time after it starts, unaffected by slow motion;
// an object lent by a pool goes back to the pool instead
class DestroyTimer : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<DestroyTimer>& f);

    // Starts the countdown of `Duration()` seconds unless one is running or paused
    void StartTimer();
    // Starts a countdown of `time` seconds, whatever runs now
    void SetTimer(float time);
    // Seconds counted since the countdown started
    float GetTimer() const { return m_timer.TimeSpent(); }
    // The pool handle that lent this object
    void CreateWithObjectHandle(const ObjectHandle& handle) { m_handle = handle; }

    float Duration() const { return m_duration; }
    // Takes effect at the next start: set it before the first frame for the automatic one
    void SetDuration(float seconds) { m_duration = seconds; }
    void SetAutoStart(bool autoStart) { m_autoStart = autoStart; }

protected:
    void Start() override;
    void Update() override;

private:
    float m_duration = 1.0f;
    bool m_autoStart = true;
    Timer m_timer;
    ObjectHandle m_handle;
};

}  // namespace Helpers
