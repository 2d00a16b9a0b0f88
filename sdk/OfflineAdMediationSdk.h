#pragma once

#include <string>

#include "sdk/IAdMediationSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

class OfflineAdMediationSdk final : public IAdMediationSdk {
public:
    explicit OfflineAdMediationSdk(OfflineBehaviour behaviour = {}) : m_behaviour(behaviour) {}

    Engine::Task<void> InitializeAsync() override;
    bool IsInitialized() const override { return m_initialized; }
    void SetUserId(const std::string& userId) override { m_userId = userId; }
    const std::string& UserId() const override { return m_userId; }

private:
    OfflineBehaviour m_behaviour;
    bool m_requested = false;
    bool m_initialized = false;
    std::string m_userId;
    Engine::TaskCompletionSource<void> m_started;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
