#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routine/Task.h"
#include "sdk/IGameServices.h"

namespace Helpers {

// Starts the engine maker's online services once per run, in its first frame, and tells the
// boot how far they are. A second one, in a later scene, removes itself and leaves the running
// services alone.
class InitializeGameServices : public Engine::Behaviour {
public:
    static InitializeGameServices* Instance();
    // Uninitialised without a live instance or services
    static Sdk::ServicesState State();
    static void ResetForTests();

    // The services environment's name
    std::string environment = "production";

    void SetServices(Sdk::IGameServices* services) { m_services = services; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Sdk::IGameServices* m_services = nullptr;
    bool m_isDuplicate = false;
    Engine::Task<void> m_starting;
};

}  // namespace Helpers
