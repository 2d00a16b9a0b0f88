#include "sdk/OfflineUserConsent.h"

#include <utility>

namespace Sdk {

OfflineUserConsent::OfflineUserConsent(OfflineBehaviour behaviour)
    : m_behaviour(behaviour), m_consent(behaviour.answer == OfflineAnswer::Ready) {}

void OfflineUserConsent::StartFlow(std::function<void()> onFlowFinished) {
    if (m_behaviour.answer == OfflineAnswer::Ready || m_behaviour.answer == OfflineAnswer::Fail) {
        if (onFlowFinished) onFlowFinished();
        return;
    }
    m_scheduler.Schedule(m_behaviour, [this, onFlowFinished = std::move(onFlowFinished)](bool) {
        m_consent = true;
        if (onFlowFinished) onFlowFinished();
    });
}

}  // namespace Sdk
