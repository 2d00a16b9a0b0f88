#include "sdk/OfflineAppIdentity.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

namespace Sdk {
namespace {

constexpr const char* kTag = "SDK";

// 32 hexadecimal digits from the system's entropy source, not the game's seeded random
// streams, so that asking for an id never shifts a replay
std::string NewInstallationId() {
    std::random_device entropy;
    std::string id;
    for (int part = 0; part < 4; ++part) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<uint32_t>(entropy()));
        id += digits;
    }
    return id;
}

}  // namespace

OfflineAppIdentity::OfflineAppIdentity(OfflineBehaviour behaviour) : m_behaviour(behaviour) {}

void OfflineAppIdentity::Initialize() {
    if (m_requested) return;
    m_requested = true;
    if (m_behaviour.answer == OfflineAnswer::Ready) {
        Complete(true, false);
        return;
    }
    bool late = m_behaviour.answer == OfflineAnswer::Never ||
                (m_behaviour.answer == OfflineAnswer::Slow && m_behaviour.delaySeconds >= kRequestLimit);
    OfflineBehaviour when = late ? OfflineBehaviour{OfflineAnswer::Slow, kRequestLimit} : m_behaviour;
    m_scheduler.Schedule(when, [this, late](bool succeeded) { Complete(succeeded && !late, late); });
}

void OfflineAppIdentity::Complete(bool succeeded, bool timedOut) {
    m_initialized = true;
    if (!succeeded) {
        std::string why = "the identity plug-in reported a failure";
        if (timedOut) {
            why = "[ApplicationIdentity]: Failed to request application identity after " + std::to_string(kAttempts) +
                  " attempts:\n";
            for (int attempt = 1; attempt <= kAttempts; ++attempt)
                why += "\n<" + std::to_string(attempt) + "> Timeout (" + std::to_string(int(kAttemptTimeout)) + "s)\n";
        }
        Engine::Log::Error(kTag, "Application Id ERROR : " + why);
        return;
    }
    std::string stored = Engine::Preferences::GetString(kPreferenceKey);
    if (stored.empty()) {
        stored = NewInstallationId();
        Engine::Preferences::SetString(kPreferenceKey, stored);
    }
    m_appId = stored;
    Engine::Log::Info(kTag, "Application Id : " + m_appId);
}

}  // namespace Sdk
