#pragma once

#include <string>

#include "engine/routine/Task.h"

namespace Sdk {

enum class ServicesState { Uninitialized, Initializing, Initialized };

// The engine maker's online services: started once per run, before anything reports or loads ads
class IGameServices {
public:
    virtual ~IGameServices() = default;

    virtual ServicesState State() const = 0;
    // Finishes once the services have left their initialising state; fails when they could
    // not start. Asking again joins the start already under way
    virtual Engine::Task<void> InitializeAsync(const std::string& environment) = 0;
};

}  // namespace Sdk
