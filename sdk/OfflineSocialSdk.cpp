#include "sdk/OfflineSocialSdk.h"

#include <utility>

#include "engine/platform/Log.h"
#include "sdk/EventLog.h"

namespace Sdk {

void OfflineSocialSdk::Init(std::function<void()> onInitialized) {
    m_scheduler.Schedule(m_behaviour, [this, onInitialized = std::move(onInitialized)](bool succeeded) {
        if (succeeded) m_initialized = true;
        else Engine::Log::Error("SDK", "Social SDK: initialisation failed");
        if (m_log) m_log->Append("social", "init", {{"initialized", m_initialized}});
        if (onInitialized) onInitialized();
    });
}

void OfflineSocialSdk::ActivateApp() {
    ++m_activations;
    if (m_log) m_log->Append("social", "activate_app", {{"activations", m_activations}});
}

}  // namespace Sdk
