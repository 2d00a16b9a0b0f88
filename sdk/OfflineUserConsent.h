#pragma once

#include "sdk/IUserConsent.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

// Consent without dialogs. Ready: given from the start and the flow ends at once. Slow: the
// flow ends after the delay, and consent is given then. Fail: the consent-management SDK
// cannot start, and the flow ends at once without consent. Never: that SDK never answers;
// as the consent module does, the flow gives up on it after kSdkWaitLimit seconds of real
// time and ends without consent (so does a Slow answer that would come later)
class OfflineUserConsent final : public IUserConsent {
public:
    static constexpr float kSdkWaitLimit = 20.0f;

    explicit OfflineUserConsent(OfflineBehaviour behaviour = {});

    void StartFlow(std::function<void()> onFlowFinished) override;
    bool GdprConsent() const override { return m_consent; }

private:
    OfflineBehaviour m_behaviour;
    bool m_consent = false;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
