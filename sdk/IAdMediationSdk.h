#pragma once

#include <string>

#include "engine/routine/Task.h"

namespace Sdk {

// The ad-mediation SDK, as far as starting it goes; loading and showing ads are the ad
// wrapper's business
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    // Finishes on the main thread once the SDK is ready; fails when it could not start
    virtual Engine::Task<void> InitializeAsync() = 0;
    virtual bool IsInitialized() const = 0;
    // The installation's id, reported with every ad request
    virtual void SetUserId(const std::string& userId) = 0;
    virtual const std::string& UserId() const = 0;
};

}  // namespace Sdk
