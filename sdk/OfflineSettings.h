#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "sdk/IAdMediationSdk.h"

namespace Sdk {

// How an offline stand-in answers what it is asked
enum class OfflineAnswer { Ready, Fail, Slow, Never };

}  // namespace Sdk

SW_ENUM_NAMES(Sdk::OfflineAnswer, {"Ready", Sdk::OfflineAnswer::Ready}, {"Fail", Sdk::OfflineAnswer::Fail},
              {"Slow", Sdk::OfflineAnswer::Slow}, {"Never", Sdk::OfflineAnswer::Never});
SW_ENUM_NAMES(Sdk::ConsentDialogState, {"Unknown", Sdk::ConsentDialogState::Unknown},
              {"Applies", Sdk::ConsentDialogState::Applies}, {"DoesNotApply", Sdk::ConsentDialogState::DoesNotApply});

namespace Sdk {

struct OfflineBehaviour {
    OfflineAnswer answer = OfflineAnswer::Ready;
    // Real seconds before a slow answer
    float delaySeconds = 2.0f;

    static void Describe(Engine::FieldList<OfflineBehaviour>& f);
};

// How the offline consent-management SDK starts and where it places the user
struct OfflineCmpSettings {
    OfflineAnswer answer = OfflineAnswer::Ready;
    // Real seconds before a slow answer
    float delaySeconds = 2.0f;
    // Two letters; the countries of the European data-protection rules get the banner
    std::string country = "US";
    std::string region;

    static void Describe(Engine::FieldList<OfflineCmpSettings>& f);
};

// How big the event log may grow: the current file, and the old files kept beside it
struct EventLogSettings {
    int maxBytes = 1024 * 1024;
    int keptFiles = 3;

    static void Describe(Engine::FieldList<EventLogSettings>& f);
};

// How the offline ad network fills and plays its test ads. Seconds are real time (the virtual
// clock in headless runs); the same seed and settings give the same answers every run
struct OfflineAdNetwork {
    // Share of interstitial, rewarded and banner loads that fill, 0..1; the rest fail with no fill
    float fillRate = 1.0f;
    float loadLatencySeconds = 0.5f;
    float showLatencySeconds = 0.2f;
    // Numbers, from 1, of the interstitial and rewarded loads (counted together) that fail with
    // a network error, and of the shows that fail to display
    std::vector<int> failLoads;
    std::vector<int> failShows;
    float interstitialSeconds = 5.0f;
    float videoSeconds = 15.0f;
    // The player closes every full-screen ad this many seconds after it appeared, before a
    // rewarded video's end gives the reward; below 0, ads are watched to their end
    float closeEarlySeconds = -1.0f;
    uint32_t seed = 1;
    std::string country = "US";
    ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;

    static void Describe(Engine::FieldList<OfflineAdNetwork>& f);
};

// What each offline stand-in does, read from "sdk-offline.json" in the data folder, so a test
// or a player can make any outside service fail, lag or stay silent:
//
//     {"identity": {"answer": "Slow", "delaySeconds": 5}, "analytics": {"answer": "Fail"},
//      "consent": {"country": "DE"},
//      "eventLog": {"maxBytes": 65536, "keptFiles": 2},
//      "adNetwork": {"fillRate": 0.5, "failShows": [2], "closeEarlySeconds": 3, "seed": 7}}
//
// Every SDK left out answers at once and successfully.
struct OfflineSettings {
    static constexpr const char* kFileName = "sdk-offline.json";

    OfflineCmpSettings consent;
    OfflineBehaviour gameServices;
    OfflineBehaviour identity;
    OfflineBehaviour adMediation;
    OfflineBehaviour attribution;
    OfflineBehaviour social;
    OfflineBehaviour analytics;
    OfflineBehaviour eventReporting;
    EventLogSettings eventLog;
    OfflineAdNetwork adNetwork;

    // A missing file gives the defaults without a word; problems in a file are logged with the
    // tag "SDK", naming file and key, and whatever did read correctly still applies
    static OfflineSettings Load(const std::string& path);

    static void Describe(Engine::FieldList<OfflineSettings>& f);
};

namespace Detail {

// Delivers a stand-in's answers on the main thread, and drops those still pending once its
// owner is gone
class AnswerScheduler {
public:
    // Ready and Fail answer with the next main-thread drain; Slow with the first drain after
    // `delaySeconds` of real time (the virtual clock in headless runs); Never not at all.
    // `answer` receives false for Fail, true otherwise
    void Schedule(const OfflineBehaviour& behaviour, std::function<void(bool succeeded)> answer);

    // Runs `work` with the first drain after `seconds` of real time, unless the scheduler is gone
    void After(double seconds, std::function<void()> work);

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Detail
}  // namespace Sdk
