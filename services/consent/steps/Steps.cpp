/*
 * Runs the consent flow's steps as coroutines that talk to the consent-management SDK and leave
 * their results in the shared context. InitStep starts the SDK and returns while its callbacks are
 * still to come; CmpStep then waits for what they store, so it relies on InitStep having run
 * first. Depending on that status, CmpStep shows the banner, takes over consents the SDK already
 * had, or grants the analytics consents outside the listed countries. SettingsCmpStep opens the
 * banner's second layer, with a file-wide flag to keep two from overlapping. Both banner routes go
 * through AskOnBanner and ApplyConsents.
 */
#include "services/consent/steps/Steps.h"

#include <map>
#include <memory>
#include <string>

#include "common/async/Tasks.h"
#include "common/platform/Platform.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "sdk/IAnalyticsSdk.h"
#include "services/consent/UserConsentContext.h"
#include "services/consent/UserConsentManager.h"
#include "services/consent/UserConsentSettings.h"

namespace UCM::Steps {
namespace {

using Orvek::Common::Async::Yield;

std::string YesNo(bool value) { return value ? "True" : "False"; }

// The banner's answer, shared with the SDK's callback, which may come after the step is gone
struct PendingResponse {
    // The waiting loop tests this flag and nothing else, so the callback sets it after the
    // response is stored. Neither member is atomic: the answer has to arrive on the thread that
    // runs the task.
    bool received = false;
    Sdk::CmpResponse response;
};

// Shows the banner and waits, once per frame, for its answer
Engine::Task<std::vector<Sdk::CmpConsent>> AskOnBanner(Sdk::ICmpSdk& cmp, bool secondLayer) {
    // The coroutine and the callback each hold a share, so an answer that comes after the task was
    // destroyed still writes to live memory.
    auto pending = std::make_shared<PendingResponse>();
    auto answer = [pending](const Sdk::CmpResponse& response) {
        pending->response = response;
        pending->received = true;
    };
    // As a local of the coroutine, this lasts from before the banner is requested until the task
    // finishes, throws or is destroyed in the middle of the wait. The manager's instance must
    // exist by now.
    UserConsentManager::DialogShown onScreen(*UserConsentManager::Instance());
    // Both layers report through the same callback. If the SDK answers within the call, the loop
    // below ends without giving up a frame; otherwise it waits with no time limit.
    if (secondLayer) cmp.ShowSecondLayer(answer);
    else cmp.ShowFirstLayer(answer);
    UserConsentManager::Log("Waiting for CMP consent.");
    while (!pending->received) co_await Yield{};
    UserConsentManager::Log("Waiting for CMP consent is done.");
    co_return pending->response.consents;
}

// Measures against the real-time clock, not by adding up frames: 0.5 s started at 12.0 ends on the
// first frame that reads 12.5 or later. Zero or less returns without yielding.
Engine::Task<void> WaitRealSeconds(double seconds) {
    double until = Engine::Time::RealtimeSinceStartupAsDouble() + seconds;
    while (Engine::Time::RealtimeSinceStartupAsDouble() < until) co_await Yield{};
}

bool s_settingsCmpShowing = false;

}  // namespace

// Appends to what the context holds instead of replacing it: 3 consents followed by an answer with
// 3 more make 6, the newest last. An empty list still marks the banner answered.
void ApplyConsents(UserConsentContext& context, const std::vector<Sdk::CmpConsent>& consents) {
    UserConsentManager::Log("CMP consents received " + std::to_string(consents.size()));
    context.CmpConsents.insert(context.CmpConsents.end(), consents.begin(), consents.end());
    context.SetCmpAnswered();
}

// The early returns leave neither a ready status nor an error in the context, so unless the SDK is
// initialized by other means, CmpStep waits until its own timeout.
Engine::Task<void> InitStep::DoStep(const UserConsentSettings& settings, const UserConsentLocalization&,
                                    UserConsentContext& context) const {
    Sdk::ICmpSdk* cmp = UserConsentManager::Setup().cmp;
    if (settings.cmpSettingsId.empty()) {
        UserConsentManager::LogError(
            "The consent-management SDK's settings id is missing from the User Consent "
            "Settings; the SDK is not started");
        co_return;
    }
    if (!cmp) {
        UserConsentManager::LogError("No consent-management SDK to start");
        co_return;
    }
    Sdk::CmpOptions options;
    options.settingsId = settings.cmpSettingsId;
    // Each limit is 10 s, half of CmpStep's default wait of 20 s, which leaves time for a failure
    // to be reported before that step gives up.
    options.timeoutMillis = kTimeoutMillis;
    options.requestTimeoutMillis = kTimeoutMillis;
    options.debugMode = Engine::Application::IsDevelopmentBuild();
    options.consentMediation = true;
    options.disableSystemBackButton = Orvek::Common::Platform::IsAndroid;
    options.objectName = Sdk::ICmpSdk::kName;
    cmp->Configure(options);
    // The raw SDK pointer is used again after this suspension, so the SDK must outlive the task.
    co_await Yield{};
    // The callbacks can fire long after this step has returned, perhaps after the context is gone.
    // They keep a weak token beside the raw pointer and may follow the pointer only while the
    // token is alive.
    std::weak_ptr<int> alive = context.AliveToken();
    UserConsentContext* target = &context;
    cmp->Initialize(
        [alive, target](const Sdk::CmpReadyStatus& status) {
            if (alive.expired()) return;
            target->CmpReadyStatus = status;
            UserConsentManager::Log("CMP is ready. Should collect consent " + YesNo(status.shouldCollectConsent) +
                                    ", banner required " + YesNo(status.bannerRequired) + ", consents " +
                                    std::to_string(status.consents.size()) + ", country " +
                                    status.location.countryCode + ", region " + status.location.regionCode);
        },
        [alive, target](const std::string& error) {
            // The error is logged even when the context is gone, since logging does not touch it;
            // only the flag needs the check.
            UserConsentManager::LogWarning("CMP initialization error: " + error);
            if (!alive.expired()) target->CmpInitializationError = true;
        });
}

// Ends at once if the context already records an answer. Otherwise it finishes only when the
// dialog's own task does, which holds up whatever awaits this step.
Engine::Task<void> GdprStep::DoStep(const UserConsentSettings&, const UserConsentLocalization&,
                                    UserConsentContext& context) const {
    UserConsentManager::Log("Gdpr step started");
    if (context.GdprEverAnswered()) {
        UserConsentManager::Log("Found GDPR consent, skip the step.");
        co_return;
    }
    UserConsentManager::Log("No GDPR consent stored, showing the module's own dialog");
    auto dialog = UserConsentManager::Instance()->ShowGdprDialog(false);
    co_await dialog;
}

void CmpStep::Describe(Engine::FieldList<CmpStep>& f) {
    f.Field("waitSeconds", &CmpStep::waitSeconds);
    f.Field("outsideRegionDelaySeconds", &CmpStep::outsideRegionDelaySeconds);
}

Engine::Task<void> CmpStep::DoStep(const UserConsentSettings& settings, const UserConsentLocalization&,
                                   UserConsentContext& context) const {
    UserConsentManager::Log("Cmp step started");
    Sdk::ICmpSdk* cmp = UserConsentManager::Setup().cmp;
    // Unscaled frame times, so slow motion or a paused game cannot stretch the wait
    double waited = 0.0;
    bool timedOut = false;
    // A null SDK keeps the loop going until the timeout or an error, and both return below, so the
    // banner code that dereferences the pointer is reached only with an SDK present.
    while (!(cmp && cmp->IsInitialized()) && !context.CmpInitializationError) {
        // Tested after the loop condition, so an SDK that becomes ready on the last frame still
        // counts. The comparison is strict: a limit of 0 still yields one frame, and 20 s at 60
        // frames per second is about 1200 frames.
        if (waited > double(waitSeconds)) {
            timedOut = true;
            break;
        }
        co_await Yield{};
        waited += double(Engine::Time::UnscaledDeltaTime());
    }
    if (timedOut) {
        UserConsentManager::LogWarning("CMP step skipped because of timeout. Probably poor internet connection.");
        co_return;
    }
    // The error flag also ends the loop, and it wins even if the SDK calls itself initialized.
    if (context.CmpInitializationError) {
        UserConsentManager::LogWarning("CMP step skipped because of the SDK's initialization error.");
        co_return;
    }
    // Being initialized and having delivered the status are separate signals, so the optional is
    // checked before it is dereferenced.
    if (!context.CmpReadyStatus) {
        UserConsentManager::LogWarning("CMP ready status not gained!");
        co_return;
    }
    Sdk::CmpReadyStatus status = *context.CmpReadyStatus;
    UserConsentManager::Log("Waiting for init is complete. Should collect consent " +
                            YesNo(status.shouldCollectConsent) + " geo is " + status.location.countryCode);
    // An earlier showing outweighs the country: a user already recorded as having seen the banner
    // stays on the consent path even where the current country is not listed.
    if (context.CmpEverShown() || settings.IsCmpCountry(status.location.countryCode)) {
        if (status.shouldCollectConsent) {
            auto asked = AskOnBanner(*cmp, false);
            std::vector<Sdk::CmpConsent> consents = co_await asked;
            ApplyConsents(context, consents);
        } else {
            // No question is due, so the consents that came with the ready status are applied, and
            // the context ends up marked answered just as after a banner.
            ApplyConsents(context, status.consents);
        }
        co_return;
    }
    UserConsentManager::Log("Skip CMP step! User region is not in CMP regions: " + status.location.countryCode);
    auto pause = WaitRealSeconds(outsideRegionDelaySeconds);
    co_await pause;
    UserConsentManager::Log("Analytics consents are set anyway");
    // This path adds nothing to the context and does not mark the banner answered; the grants go
    // to the analytics SDK alone and are skipped if there is none.
    if (Sdk::IAnalyticsSdk* analytics = UserConsentManager::Setup().analytics)
        analytics->SetConsent({{Sdk::ConsentType::AdStorage, Sdk::ConsentStatus::Granted},
                               {Sdk::ConsentType::AnalyticsStorage, Sdk::ConsentStatus::Granted},
                               {Sdk::ConsentType::AdUserData, Sdk::ConsentStatus::Granted},
                               {Sdk::ConsentType::AdPersonalization, Sdk::ConsentStatus::Granted}});
}

// The missing status is ruled out first, which makes the dereference valid. A status without
// consents also counts as not ready.
bool SettingsCmpStep::IsStepReadyToDo(const UserConsentContext& context) const {
    return context.CmpReadyStatus && !context.CmpReadyStatus->consents.empty();
}

bool SettingsCmpStep::IsShowing() { return s_settingsCmpShowing; }
void SettingsCmpStep::ResetForTests() { s_settingsCmpShowing = false; }

// There is no suspension between testing the flag and setting it, so two calls on one thread
// cannot both get past. Without an SDK the step leaves before setting the flag and has nothing to
// undo.
Engine::Task<void> SettingsCmpStep::DoStep(const UserConsentSettings&, const UserConsentLocalization&,
                                           UserConsentContext& context) const {
    if (s_settingsCmpShowing) {
        UserConsentManager::Log("Another instance of settings is showing, or preparing to show!");
        co_return;
    }
    Sdk::ICmpSdk* cmp = UserConsentManager::Setup().cmp;
    if (!cmp) co_return;
    s_settingsCmpShowing = true;
    UserConsentManager::Log("Show CMP not from start flow!");
    // The flag has to be cleared when the banner throws too; left set, it would turn away each
    // later attempt to open the settings banner.
    try {
        auto asked = AskOnBanner(*cmp, true);
        std::vector<Sdk::CmpConsent> consents = co_await asked;
        ApplyConsents(context, consents);
    } catch (...) {
        s_settingsCmpShowing = false;
        throw;
    }
    s_settingsCmpShowing = false;
}

// Tracking authorisation exists on iOS only
bool AttStep::IsStepReadyToDo(const UserConsentContext& context) const {
    return Orvek::Common::Platform::IsIos && !context.AttEverAnswered();
}

Engine::Task<void> AttStep::DoStep(const UserConsentSettings&, const UserConsentLocalization&,
                                   UserConsentContext& context) const {
    context.SetAttAnswered();
    co_return;
}

bool PrewarmedAttStep::IsStepReadyToDo(const UserConsentContext& context) const {
    return Orvek::Common::Platform::IsIos && !context.AttEverAnswered();
}

Engine::Task<void> PrewarmedAttStep::DoStep(const UserConsentSettings&, const UserConsentLocalization&,
                                            UserConsentContext& context) const {
    context.SetAttAnswered();
    co_return;
}

}  // namespace UCM::Steps
