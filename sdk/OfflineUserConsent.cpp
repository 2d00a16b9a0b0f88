#include "sdk/OfflineUserConsent.h"

#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace Sdk {
namespace {

constexpr const char* kTag = "SDK";
constexpr const char* kPrefix = "[Orvek User Consent Manager] ";

}  // namespace

OfflineUserConsent::OfflineUserConsent(OfflineBehaviour behaviour)
    : m_behaviour(behaviour), m_consent(behaviour.answer == OfflineAnswer::Ready) {}

void OfflineUserConsent::StartFlow(std::function<void()> onFlowFinished) {
    if (m_behaviour.answer == OfflineAnswer::Ready || m_behaviour.answer == OfflineAnswer::Fail) {
        if (m_behaviour.answer == OfflineAnswer::Fail)
            Engine::Log::Warning(kTag, std::string(kPrefix) +
                                           "The consent-management SDK failed to start; the flow "
                                           "ends without consent.");
        if (onFlowFinished) onFlowFinished();
        return;
    }
    bool answers = m_behaviour.answer == OfflineAnswer::Slow && m_behaviour.delaySeconds < kSdkWaitLimit;
    OfflineBehaviour wait{OfflineAnswer::Slow, answers ? m_behaviour.delaySeconds : kSdkWaitLimit};
    m_scheduler.Schedule(wait, [this, answers, onFlowFinished = std::move(onFlowFinished)](bool) {
        if (answers) m_consent = true;
        else
            Engine::Log::Warning(kTag, std::string(kPrefix) +
                                           "CMP step skipped because of timeout. Probably poor "
                                           "internet connection.");
        Engine::Log::Info(kTag, std::string(kPrefix) + "UCM flow finished!");
        if (onFlowFinished) onFlowFinished();
    });
}

}  // namespace Sdk
