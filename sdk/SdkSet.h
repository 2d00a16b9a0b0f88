#pragma once

namespace Sdk {

class IUserConsent;
class IGameServices;
class IAppIdentity;
class IAdMediationSdk;
class IAttributionSdk;
class ISocialSdk;
class IAnalyticsSdk;
class IEventReportingSdk;

// The outside SDKs the game talks to, not owned; an empty entry is an SDK this build runs without
struct SdkSet {
    IUserConsent* consent = nullptr;
    IGameServices* gameServices = nullptr;
    IAppIdentity* appIdentity = nullptr;
    IAdMediationSdk* adMediation = nullptr;
    IAttributionSdk* attribution = nullptr;
    ISocialSdk* social = nullptr;
    IAnalyticsSdk* analytics = nullptr;
    IEventReportingSdk* eventReporting = nullptr;
};

}  // namespace Sdk
