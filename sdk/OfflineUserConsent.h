#pragma once

#include "sdk/IUserConsent.h"
#include "sdk/OfflineSettings.h"

namespace Sdk {

// Consent without dialogs. Ready: given from the start and the flow ends at once. Slow: the
// flow ends after the delay, and consent is given then. Fail: the flow ends at once without
// consent. Never: the flow never ends
class OfflineUserConsent final : public IUserConsent {
public:
    explicit OfflineUserConsent(OfflineBehaviour behaviour = {});

    void StartFlow(std::function<void()> onFlowFinished) override;
    bool GdprConsent() const override { return m_consent; }

private:
    OfflineBehaviour m_behaviour;
    bool m_consent = false;
    Detail::AnswerScheduler m_scheduler;
};

}  // namespace Sdk
