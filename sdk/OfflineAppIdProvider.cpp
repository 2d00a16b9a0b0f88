#include "sdk/OfflineAppIdProvider.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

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

std::string InstallationId() {
    std::string stored = Engine::Preferences::GetString(OfflineAppIdProvider::kPreferenceKey);
    if (stored.empty()) {
        stored = NewInstallationId();
        Engine::Preferences::SetString(OfflineAppIdProvider::kPreferenceKey, stored);
    }
    return stored;
}

}  // namespace

OfflineAppIdProvider::OfflineAppIdProvider(OfflineBehaviour behaviour) : m_behaviour(behaviour) {}

void OfflineAppIdProvider::GetAppId(std::function<void(const std::string& appId)> onSuccess,
                                    std::function<void(const std::string& error)> onFailure) {
    ++m_calls;
    m_scheduler.Schedule(m_behaviour, [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](bool ok) {
        if (ok) {
            if (onSuccess) onSuccess(InstallationId());
        } else if (onFailure) {
            onFailure(kFailureText);
        }
    });
}

}  // namespace Sdk
