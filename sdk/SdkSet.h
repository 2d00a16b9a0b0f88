#pragma once

namespace Sdk {

class IUserConsent;
class ICmpSdk;
class IGameServices;
class IAppIdentity;
class IAdMediationSdk;
class IAttributionSdk;
class ISocialSdk;
class IAnalyticsSdk;
class IEventReportingSdk;
class IAppIdProvider;

// The outside SDKs the game talks to, not owned; an empty entry is an SDK this build runs without
struct SdkSet {
    // The consent module the boot and the settings drive; it runs on `cmp`
    IUserConsent* consent = nullptr;
    ICmpSdk* cmp = nullptr;
    IGameServices* gameServices = nullptr;
    // The installation's id as the boot waits for it: the identity handler, unless a test gives its own
    IAppIdentity* appIdentity = nullptr;
    IAdMediationSdk* adMediation = nullptr;
    IAttributionSdk* attribution = nullptr;
    ISocialSdk* social = nullptr;
    IAnalyticsSdk* analytics = nullptr;
    IEventReportingSdk* eventReporting = nullptr;
    // The identity plug-in; the identity handler asks it for `appIdentity` when that is not given
    IAppIdProvider* appIdProvider = nullptr;
};

}  // namespace Sdk
