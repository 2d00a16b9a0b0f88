#pragma once

#include "sdk/ISocialSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

class OfflineSocialSdk final : public ISocialSdk {
public:
    explicit OfflineSocialSdk(OfflineBehaviour behaviour = {}) : m_behaviour(behaviour) {}

    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override { ++m_activations; }
    int ActivationCount() const override { return m_activations; }

private:
    OfflineBehaviour m_behaviour;
    bool m_initialized = false;
    int m_activations = 0;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
