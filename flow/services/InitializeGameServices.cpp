#include "flow/services/InitializeGameServices.h"

#include <exception>
#include <memory>

#include "common/async/Tasks.h"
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

Engine::Task<void> StartServices(Sdk::IGameServices* services, std::string environment) {
    try {
        // Started in a statement of its own: GCC destroys temporaries of a co_await operand twice
        Engine::Task<void> starting = services->InitializeAsync(environment);
        co_await starting;
    } catch (const std::exception& e) {
        Engine::Log::Error(kTag, std::string("Online services failed to start: ") + e.what());
    } catch (...) {
        Engine::Log::Error(kTag, "Online services failed to start");
    }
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
    StartServices(m_services, environment);
}

void InitializeGameServices::ResetForTests() { Live() = nullptr; }

void InitializeGameServices::OnDestroy() {
    if (Live() == this) Live() = nullptr;
}

}  // namespace Helpers
