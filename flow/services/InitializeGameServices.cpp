#include "flow/services/InitializeGameServices.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace Helpers {
namespace {

constexpr const char* kTag = "SERVICES";

InitializeGameServices*& Live() {
    static InitializeGameServices* instance = nullptr;
    return instance;
}

}  // namespace

InitializeGameServices* InitializeGameServices::Instance() { return Live(); }

Sdk::ServicesState InitializeGameServices::State() {
    InitializeGameServices* live = Live();
    if (!live || !live->m_services) return Sdk::ServicesState::Uninitialized;
    return live->m_services->State();
}

void InitializeGameServices::Awake() {
    if (Live() && Live() != this) {
        m_isDuplicate = true;
        Engine::Log::Error(kTag, "second instance of InitializeGameServices");
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    Live() = this;
}

void InitializeGameServices::Start() {
    if (m_isDuplicate || !m_services) return;
    try {
        m_starting = m_services->InitializeAsync(environment);
    } catch (const std::exception& e) {
        Engine::Log::Error(kTag, std::string("Online services failed to start: ") + e.what());
    }
}

// Polled rather than awaited, so a start that never ends holds nothing of this component
void InitializeGameServices::Update() {
    if (!m_starting.IsCompleted()) return;
    Engine::Task<void> finished = std::exchange(m_starting, {});
    try {
        finished.Result();
    } catch (const std::exception& e) {
        Engine::Log::Error(kTag, std::string("Online services failed to start: ") + e.what());
    } catch (...) {
        Engine::Log::Error(kTag, "Online services failed to start");
    }
}

void InitializeGameServices::ResetForTests() { Live() = nullptr; }

void InitializeGameServices::OnDestroy() {
    if (Live() == this) Live() = nullptr;
}

}  // namespace Helpers
