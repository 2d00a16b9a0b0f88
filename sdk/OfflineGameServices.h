#pragma once

#include "sdk/IGameServices.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

// Online services that start when asked to. Ready: initialised at once. Slow: initialising
// until the delay has passed. Fail: initialising until the next drain, then back to
// uninitialised (asking again joins the failed start). Never: initialising for good
class OfflineGameServices final : public IGameServices {
public:
    explicit OfflineGameServices(OfflineBehaviour behaviour = {});

    ServicesState State() const override { return m_state; }
    Engine::Task<void> InitializeAsync(const std::string& environment) override;

private:
    OfflineBehaviour m_behaviour;
    ServicesState m_state = ServicesState::Uninitialized;
    Engine::TaskCompletionSource<void> m_started;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
