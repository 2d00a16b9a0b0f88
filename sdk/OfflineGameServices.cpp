#include "sdk/OfflineGameServices.h"

#include <stdexcept>

#include "engine/platform/Log.h"

namespace Sdk {

OfflineGameServices::OfflineGameServices(OfflineBehaviour behaviour) : m_behaviour(behaviour) {}

Engine::Task<void> OfflineGameServices::InitializeAsync(const std::string&) {
    if (m_state != ServicesState::Uninitialized || m_started.GetTask().IsCompleted()) return m_started.GetTask();
    const OfflineBehaviour& behaviour = m_behaviour;
    if (behaviour.answer == OfflineAnswer::Ready) {
        m_state = ServicesState::Initialized;
        m_started.TrySetResult();
        return m_started.GetTask();
    }
    m_state = ServicesState::Initializing;
    m_scheduler.Schedule(behaviour, [this](bool succeeded) {
        if (succeeded) {
            m_state = ServicesState::Initialized;
            m_started.TrySetResult();
        } else {
            m_state = ServicesState::Uninitialized;
            Engine::Log::Error("SDK", "Online services: initialisation failed");
            m_started.TrySetException(
                std::make_exception_ptr(std::runtime_error("online services: initialisation failed")));
        }
    });
    return m_started.GetTask();
}

}  // namespace Sdk
