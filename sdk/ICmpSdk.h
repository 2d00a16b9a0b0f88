#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Sdk {

// One purpose or service the user can allow or refuse
struct CmpConsent {
    std::string templateId;
    std::string name;
    bool status = false;
};

struct CmpLocation {
    // Two letters, upper case as the SDK gives them
    std::string countryCode;
    std::string regionCode;
};

// What the SDK knows once it has started
struct CmpReadyStatus {
    // No valid answer is stored for the user's location
    bool shouldCollectConsent = false;
    // The location's rules ask for a banner
    bool bannerRequired = false;
    std::vector<CmpConsent> consents;
    CmpLocation location;
};

// How the user left the banner
enum class CmpUserInteraction { AcceptAll, DenyAll, Granular, NoInteraction };

struct CmpResponse {
    CmpUserInteraction userInteraction = CmpUserInteraction::NoInteraction;
    std::vector<CmpConsent> consents;
};

struct CmpOptions {
    std::string settingsId;
    int timeoutMillis = 10000;
    int requestTimeoutMillis = 10000;
    bool debugMode = false;
    bool consentMediation = false;
    // Android only: the system back button does nothing inside the SDK's dialogs
    bool disableSystemBackButton = false;
    // The name of the object the SDK keeps in the scene
    std::string objectName;
};

// The consent-management SDK: learns the user's location and stored answers, and shows its own
// banner. Every answer comes later, on the main thread
class ICmpSdk {
public:
    static constexpr const char* kName = "ConsentManagementSdk";

    virtual ~ICmpSdk() = default;

    virtual void Configure(const CmpOptions& options) = 0;
    // Exactly one of the callbacks answers, unless the SDK never does
    virtual void Initialize(std::function<void(const CmpReadyStatus&)> onReady,
                            std::function<void(const std::string& error)> onError) = 0;
    virtual bool IsInitialized() const = 0;
    // The banner's first layer (accept or deny everything, or go on to the purposes); the
    // response comes once the user has left the banner
    virtual void ShowFirstLayer(std::function<void(const CmpResponse&)> onResponse) = 0;
    // The banner opened on its purposes
    virtual void ShowSecondLayer(std::function<void(const CmpResponse&)> onResponse) = 0;
};

}  // namespace Sdk
