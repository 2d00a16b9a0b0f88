#pragma once

#include <string>

#include "engine/routine/Task.h"

namespace Sdk {

// The install-attribution SDK
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    // Starts tracking under the installation's id; finishes on the main thread once the SDK
    // runs, fails when it could not start. Only the first call starts it
    virtual Engine::Task<void> Start(const std::string& customerUserId) = 0;
    virtual bool IsStarted() const = 0;
    virtual const std::string& CustomerUserId() const = 0;
};

}  // namespace Sdk
