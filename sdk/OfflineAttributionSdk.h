#pragma once

#include <string>

#include "sdk/IAttributionSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

class EventLog;

// Writes its start and every ad revenue it receives to the event log (tag "attribution");
// the developer key is never written
class OfflineAttributionSdk final : public IAttributionSdk {
public:
    explicit OfflineAttributionSdk(OfflineBehaviour behaviour = {}) : m_behaviour(behaviour) {}

    // Not owned; null writes nothing
    void RecordTo(EventLog* log) { m_log = log; }

    void SetIsDebug(bool debug) override { m_debug = debug; }
    void Init(const std::string& devKey, IAttributionConversionListener* listener) override;
    Engine::Task<void> Start(const std::string& customerUserId) override;
    bool IsStarted() const override { return m_started; }
    const std::string& CustomerUserId() const override { return m_customerUserId; }
    void LogAdRevenue(const AttributionAdRevenue& adRevenue,
                      const std::map<std::string, std::string>& additionalParameters) override;

    bool IsDebug() const { return m_debug; }
    bool IsInitialized() const { return m_initialized; }
    bool HasDevKey() const { return !m_devKey.empty(); }

private:
    OfflineBehaviour m_behaviour;
    EventLog* m_log = nullptr;
    bool m_debug = false;
    bool m_initialized = false;
    std::string m_devKey;
    IAttributionConversionListener* m_listener = nullptr;
    bool m_requested = false;
    bool m_started = false;
    std::string m_customerUserId;
    Engine::TaskCompletionSource<void> m_start;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
