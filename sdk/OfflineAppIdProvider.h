#pragma once

#include <string>

#include "sdk/IAppIdProvider.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

// The identity plug-in offline: an id made up once per installation and kept in the
// preferences, so it stays the same from one launch to the next. Ready: answers on the next
// drain. Slow: after the delay, for every call. Fail: a failure on the next drain. Never: no
// answer to any call
class OfflineAppIdProvider final : public IAppIdProvider {
public:
    static constexpr const char* kPreferenceKey = "offline_app_id";
    static constexpr const char* kFailureText = "the identity plug-in reported a failure";

    explicit OfflineAppIdProvider(OfflineBehaviour behaviour = {});

    void GetAppId(std::function<void(const std::string& appId)> onSuccess,
                  std::function<void(const std::string& error)> onFailure) override;
    int Calls() const { return m_calls; }

private:
    OfflineBehaviour m_behaviour;
    int m_calls = 0;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
