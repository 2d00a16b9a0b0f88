/*
 * Starts the attribution SDK once, with debug mode and the developer key set before the start, and
 * writes the SDK's conversion callbacks to the log.
 */
#include "services/AppsFlyerObjectScript.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace Helpers {
namespace {

constexpr const char* kTag = "SDK";

}  // namespace

void AppsFlyerObjectScript::Create(const std::string& appId) {
    if (m_isCreated) return;
    Engine::Log::Info(kTag, "[SDK] AppsFlyer::Create()");
    // Set before the SDK is looked at, so a call without one also counts as the single creation,
    // and a later call does nothing.
    m_isCreated = true;
    if (!attributionSdk) return;
    attributionSdk->SetIsDebug(Engine::Application::IsDevelopmentBuild());
    // The component registers itself as listener only when conversion data is wanted; otherwise
    // the SDK gets null.
    attributionSdk->Init(devKeyAndroid, getConversionData ? this : nullptr);
    // Fire and forget: the SDK's own failures are not the game's concern
    (void)attributionSdk->Start(appId);
}

void AppsFlyerObjectScript::OnConversionDataSuccess(const std::string& conversionData) {
    Engine::Log::Info(kTag, "[SDK] AppsFlyer conversion data: " + conversionData);
}

void AppsFlyerObjectScript::OnConversionDataFail(const std::string& error) {
    Engine::Log::Info(kTag, "[SDK] AppsFlyer conversion data failed: " + error);
}

void AppsFlyerObjectScript::OnAppOpenAttribution(const std::string& attributionData) {
    Engine::Log::Info(kTag, "[SDK] AppsFlyer app open attribution: " + attributionData);
}

}  // namespace Helpers
