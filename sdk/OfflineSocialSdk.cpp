#include "sdk/OfflineSocialSdk.h"

#include <utility>

namespace Sdk {

void OfflineSocialSdk::Init(std::function<void()> onInitialized) {
    m_scheduler.Schedule(m_behaviour, [this, onInitialized = std::move(onInitialized)](bool succeeded) {
        if (succeeded) m_initialized = true;
        if (onInitialized) onInitialized();
    });
}

}  // namespace Sdk
