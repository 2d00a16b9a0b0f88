#pragma once

#include <map>
#include <string>

#include "engine/routine/Task.h"

namespace Sdk {

// One paid ad impression, as the attribution SDK takes it
struct AttributionAdRevenue {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    std::string currency;
    double revenue = 0.0;
};

// Receives what the attribution SDK learnt about the install, on the main thread
class IAttributionConversionListener {
public:
    virtual ~IAttributionConversionListener() = default;

    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
};

// The install-attribution SDK
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void SetIsDebug(bool debug) = 0;
    // `devKey` is the account's key, a secret never logged; `listener` (not owned, may be null)
    // receives the conversion data once the SDK runs
    virtual void Init(const std::string& devKey, IAttributionConversionListener* listener) = 0;
    // Starts tracking under the installation's id; finishes on the main thread once the SDK
    // runs, fails when it could not start. Only the first call starts it
    virtual Engine::Task<void> Start(const std::string& customerUserId) = 0;
    virtual bool IsStarted() const = 0;
    virtual const std::string& CustomerUserId() const = 0;
    virtual void LogAdRevenue(const AttributionAdRevenue& adRevenue,
                              const std::map<std::string, std::string>& additionalParameters) = 0;
};

}  // namespace Sdk
