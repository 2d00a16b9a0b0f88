#include "sdk/OfflineAdMediationSdk.h"

#include <stdexcept>

namespace Sdk {

Engine::Task<void> OfflineAdMediationSdk::InitializeAsync() {
    if (!m_requested) {
        m_requested = true;
        m_scheduler.Schedule(m_behaviour, [this](bool succeeded) {
            if (!succeeded) {
                m_started.TrySetException(std::make_exception_ptr(std::runtime_error("ad mediation: initialisation failed")));
                return;
            }
            m_initialized = true;
            m_started.TrySetResult();
        });
    }
    return m_started.GetTask();
}

}  // namespace Sdk
