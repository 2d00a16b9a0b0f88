#include "sdk/OfflineAttributionSdk.h"

#include <stdexcept>

namespace Sdk {

Engine::Task<void> OfflineAttributionSdk::Start(const std::string& customerUserId) {
    if (!m_requested) {
        m_requested = true;
        m_customerUserId = customerUserId;
        m_scheduler.Schedule(m_behaviour, [this](bool succeeded) {
            if (!succeeded) {
                m_start.TrySetException(std::make_exception_ptr(std::runtime_error("attribution: start failed")));
                return;
            }
            m_started = true;
            m_start.TrySetResult();
        });
    }
    return m_start.GetTask();
}

}  // namespace Sdk
