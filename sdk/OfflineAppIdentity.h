#pragma once

#include <string>

#include "sdk/IAppIdentity.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

// An application id made up once per installation and kept in the preferences, so it stays
// the same from one launch to the next. Ready: known as soon as it is asked for. Slow: after
// the delay. Fail: the request ends without an id. Never: the identity plug-in never answers,
// and the request gives up, without an id, once its three attempts have timed out (after
// kRequestLimit seconds of real time, as does a Slow answer that would come later)
class OfflineAppIdentity final : public IAppIdentity {
public:
    static constexpr const char* kPreferenceKey = "offline_app_id";
    // Three attempts of 5 s with 3 s between them
    static constexpr int kAttempts = 3;
    static constexpr float kAttemptTimeout = 5.0f;
    static constexpr float kRetryInterval = 3.0f;
    static constexpr float kRequestLimit = kAttempts * kAttemptTimeout + (kAttempts - 1) * kRetryInterval;

    explicit OfflineAppIdentity(OfflineBehaviour behaviour = {});

    void Initialize() override;
    bool IsInitialized() const override { return m_initialized; }
    const std::string& AppId() const override { return m_appId; }

private:
    void Complete(bool succeeded, bool timedOut);

    OfflineBehaviour m_behaviour;
    bool m_requested = false;
    bool m_initialized = false;
    std::string m_appId;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
