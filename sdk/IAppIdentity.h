#pragma once

#include <string>

namespace Sdk {

// The installation's application id, as the identity handler obtains it from the maker's
// identity plug-in; it becomes the user id of the ad, attribution and reporting SDKs
class IAppIdentity {
public:
    virtual ~IAppIdentity() = default;

    // Starts the request once; later calls do nothing
    virtual void Initialize() = 0;
    // The request has ended, successfully or not
    virtual bool IsInitialized() const = 0;
    // Empty until a request succeeds
    virtual const std::string& AppId() const = 0;
};

}  // namespace Sdk
