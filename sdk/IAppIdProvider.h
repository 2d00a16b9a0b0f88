#pragma once

#include <functional>
#include <string>

namespace Sdk {

// The maker's native identity plug-in. Each call asks once for the installation's id and
// answers once, on the main thread, through one of the two callbacks, or never, when the
// plug-in hangs; the identity library above it bounds the wait and retries
class IAppIdProvider {
public:
    static constexpr const char* kProviderClass = "com.orvek.application.identity.provider.AppIdProvider";
    static constexpr const char* kCallbackInterface = "com.orvek.application.identity.provider.AppIdProviderCallback";
    static constexpr const char* kMethod = "GetAppId";

    virtual ~IAppIdProvider() = default;

    virtual void GetAppId(std::function<void(const std::string& appId)> onSuccess,
                          std::function<void(const std::string& error)> onFailure) = 0;
};

}  // namespace Sdk
