#include "sdk/OfflineAppIdentity.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "engine/platform/Preferences.h"

namespace Sdk {
namespace {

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
        Complete(true);
        return;
    }
    m_scheduler.Schedule(m_behaviour, [this](bool succeeded) { Complete(succeeded); });
}

void OfflineAppIdentity::Complete(bool succeeded) {
    if (succeeded) {
        std::string stored = Engine::Preferences::GetString(kPreferenceKey);
        if (stored.empty()) {
            stored = NewInstallationId();
            Engine::Preferences::SetString(kPreferenceKey, stored);
        }
        m_appId = stored;
    }
    m_initialized = true;
}

}  // namespace Sdk
