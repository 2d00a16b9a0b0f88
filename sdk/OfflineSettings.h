#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Fields.h"

namespace Sdk {

// How an offline stand-in answers what it is asked
enum class OfflineAnswer { Ready, Fail, Slow, Never };

}  // namespace Sdk

SW_ENUM_NAMES(Sdk::OfflineAnswer, {"Ready", Sdk::OfflineAnswer::Ready}, {"Fail", Sdk::OfflineAnswer::Fail},
              {"Slow", Sdk::OfflineAnswer::Slow}, {"Never", Sdk::OfflineAnswer::Never});

namespace Sdk {

struct OfflineBehaviour {
    OfflineAnswer answer = OfflineAnswer::Ready;
    // Real seconds before a slow answer
    float delaySeconds = 2.0f;

    static void Describe(Engine::FieldList<OfflineBehaviour>& f);
};

// How big the event log may grow: the current file, and the old files kept beside it
struct EventLogSettings {
    int maxBytes = 1024 * 1024;
    int keptFiles = 3;

    static void Describe(Engine::FieldList<EventLogSettings>& f);
};

// What each offline stand-in does, read from "sdk-offline.json" in the data folder, so a test
// or a player can make any outside service fail, lag or stay silent:
//
//     {"identity": {"answer": "Slow", "delaySeconds": 5}, "analytics": {"answer": "Fail"},
//      "eventLog": {"maxBytes": 65536, "keptFiles": 2}}
//
// Every SDK left out answers at once and successfully.
struct OfflineSettings {
    static constexpr const char* kFileName = "sdk-offline.json";

    OfflineBehaviour consent;
    OfflineBehaviour gameServices;
    OfflineBehaviour identity;
    OfflineBehaviour adMediation;
    OfflineBehaviour attribution;
    OfflineBehaviour social;
    OfflineBehaviour analytics;
    OfflineBehaviour eventReporting;
    EventLogSettings eventLog;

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

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Detail
}  // namespace Sdk
