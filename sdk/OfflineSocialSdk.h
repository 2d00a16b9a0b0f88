#pragma once

#include "sdk/ISocialSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

class EventLog;

// Writes its initialisation and every app activation to the event log (tag "social")
class OfflineSocialSdk final : public ISocialSdk {
public:
    explicit OfflineSocialSdk(OfflineBehaviour behaviour = {}) : m_behaviour(behaviour) {}

    // Not owned; null writes nothing
    void RecordTo(EventLog* log) { m_log = log; }

    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    int ActivationCount() const override { return m_activations; }

private:
    OfflineBehaviour m_behaviour;
    EventLog* m_log = nullptr;
    bool m_initialized = false;
    int m_activations = 0;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
