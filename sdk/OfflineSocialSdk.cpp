#include "sdk/OfflineSocialSdk.h"

#include <utility>

#include "engine/platform/Log.h"

namespace Sdk {

void OfflineSocialSdk::Init(std::function<void()> onInitialized) {
    m_scheduler.Schedule(m_behaviour, [this, onInitialized = std::move(onInitialized)](bool succeeded) {
        if (succeeded) m_initialized = true;
        else Engine::Log::Error("SDK", "Social SDK: initialisation failed");
        if (onInitialized) onInitialized();
    });
}

}  // namespace Sdk
