#include "common/platform/Timer.h"

#include "engine/time/Time.h"

namespace Orvek::Common {

void Timer::Initialize(Seconds duration) {
    m_duration = duration;
    m_threshold = Engine::Time::RealtimeSinceStartupAsDouble() + duration.count();
}

bool Timer::IsWorking() const { return Engine::Time::RealtimeSinceStartupAsDouble() < m_threshold; }

}  // namespace Orvek::Common
