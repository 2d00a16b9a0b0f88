#include "sdk/OfflineSettings.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/DataReport.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/routine/MainThread.h"
#include "engine/time/Time.h"

namespace Sdk {
namespace {

constexpr const char* kTag = "SDK";

// Re-posts itself once per drain until the deadline has passed
void PostWhenDue(double deadline, std::function<void()> work) {
    Engine::MainThread::Post([deadline, work = std::move(work)]() mutable {
        if (Engine::Time::RealtimeSinceStartupAsDouble() >= deadline) work();
        else PostWhenDue(deadline, std::move(work));
    });
}

}  // namespace

void OfflineBehaviour::Describe(Engine::FieldList<OfflineBehaviour>& f) {
    f.Field("answer", &OfflineBehaviour::answer);
    f.Field("delaySeconds", &OfflineBehaviour::delaySeconds);
}

void OfflineCmpSettings::Describe(Engine::FieldList<OfflineCmpSettings>& f) {
    f.Field("answer", &OfflineCmpSettings::answer);
    f.Field("delaySeconds", &OfflineCmpSettings::delaySeconds);
    f.Field("country", &OfflineCmpSettings::country);
    f.Field("region", &OfflineCmpSettings::region);
}

void EventLogSettings::Describe(Engine::FieldList<EventLogSettings>& f) {
    f.Field("maxBytes", &EventLogSettings::maxBytes);
    f.Field("keptFiles", &EventLogSettings::keptFiles);
}

void OfflineAdNetwork::Describe(Engine::FieldList<OfflineAdNetwork>& f) {
    f.Field("fillRate", &OfflineAdNetwork::fillRate);
    f.Field("loadLatencySeconds", &OfflineAdNetwork::loadLatencySeconds);
    f.Field("showLatencySeconds", &OfflineAdNetwork::showLatencySeconds);
    f.Field("failLoads", &OfflineAdNetwork::failLoads);
    f.Field("failShows", &OfflineAdNetwork::failShows);
    f.Field("interstitialSeconds", &OfflineAdNetwork::interstitialSeconds);
    f.Field("videoSeconds", &OfflineAdNetwork::videoSeconds);
    f.Field("closeEarlySeconds", &OfflineAdNetwork::closeEarlySeconds);
    f.Field("seed", &OfflineAdNetwork::seed);
    f.Field("country", &OfflineAdNetwork::country);
    f.Field("consentDialogState", &OfflineAdNetwork::consentDialogState);
}

void OfflineSettings::Describe(Engine::FieldList<OfflineSettings>& f) {
    f.Field("consent", &OfflineSettings::consent);
    f.Field("gameServices", &OfflineSettings::gameServices);
    f.Field("identity", &OfflineSettings::identity);
    f.Field("adMediation", &OfflineSettings::adMediation);
    f.Field("attribution", &OfflineSettings::attribution);
    f.Field("social", &OfflineSettings::social);
    f.Field("analytics", &OfflineSettings::analytics);
    f.Field("eventReporting", &OfflineSettings::eventReporting);
    f.Field("eventLog", &OfflineSettings::eventLog);
    f.Field("adNetwork", &OfflineSettings::adNetwork);
}

OfflineSettings OfflineSettings::Load(const std::string& path) {
    OfflineSettings settings;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return settings;

    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string parseError;
    std::optional<Engine::Json> json = Engine::ParseJson(text, parseError);
    if (!json) {
        Engine::Log::Error(kTag, path + ": " + parseError + "; every offline SDK answers at once");
        return settings;
    }
    Engine::DataReport report;
    Engine::ReadRecord(*json, settings, report, path);
    report.Log(kTag);
    return settings;
}

namespace Detail {

void AnswerScheduler::Schedule(const OfflineBehaviour& behaviour, std::function<void(bool succeeded)> answer) {
    std::weak_ptr<int> alive = m_alive;
    bool succeeded = behaviour.answer != OfflineAnswer::Fail;
    auto deliver = [alive, succeeded, answer = std::move(answer)] {
        if (!alive.expired()) answer(succeeded);
    };
    switch (behaviour.answer) {
        case OfflineAnswer::Ready:
        case OfflineAnswer::Fail: Engine::MainThread::Post(std::move(deliver)); break;
        case OfflineAnswer::Slow:
            PostWhenDue(Engine::Time::RealtimeSinceStartupAsDouble() + behaviour.delaySeconds, std::move(deliver));
            break;
        case OfflineAnswer::Never: break;
    }
}

void AnswerScheduler::After(double seconds, std::function<void()> work) {
    std::weak_ptr<int> alive = m_alive;
    PostWhenDue(Engine::Time::RealtimeSinceStartupAsDouble() + seconds, [alive, work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

}  // namespace Detail
}  // namespace Sdk
