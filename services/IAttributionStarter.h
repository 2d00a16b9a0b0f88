#pragma once

#include <string>

namespace Helpers {

// The install-attribution SDK's start-up component
class IAttributionStarter {
public:
    virtual ~IAttributionStarter() = default;

    // Starts the SDK with the installation's id as its customer user id; only the first call counts
    virtual void Create(const std::string& appId) = 0;
};

}  // namespace Helpers
