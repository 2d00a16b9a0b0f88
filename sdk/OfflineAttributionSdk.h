#pragma once

#include <string>

#include "sdk/IAttributionSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

class OfflineAttributionSdk final : public IAttributionSdk {
public:
    explicit OfflineAttributionSdk(OfflineBehaviour behaviour = {}) : m_behaviour(behaviour) {}

    Engine::Task<void> Start(const std::string& customerUserId) override;
    bool IsStarted() const override { return m_started; }
    const std::string& CustomerUserId() const override { return m_customerUserId; }

private:
    OfflineBehaviour m_behaviour;
    bool m_requested = false;
    bool m_started = false;
    std::string m_customerUserId;
    Engine::TaskCompletionSource<void> m_start;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
