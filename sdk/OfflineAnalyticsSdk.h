#pragma once

#include <memory>

#include "sdk/IAnalyticsSdk.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

// Fail reports the dependencies missing
class OfflineAnalyticsSdk final : public IAnalyticsSdk {
public:
    explicit OfflineAnalyticsSdk(OfflineBehaviour behaviour = {}) : m_behaviour(behaviour) {}

    Engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    AnalyticsApp* DefaultApp() override { return m_app.get(); }
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_collectionEnabled = enabled; }
    bool IsCollectionEnabled() const override { return m_collectionEnabled; }
    std::array<std::string_view, 2> DebugModePreferenceKeys() const override {
        return {"analytics.debug_mode", "analytics.verbose_logging"};
    }

private:
    OfflineBehaviour m_behaviour;
    std::unique_ptr<AnalyticsApp> m_app;
    bool m_collectionEnabled = false;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
