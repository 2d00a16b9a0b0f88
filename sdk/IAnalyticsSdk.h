#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/routine/Task.h"

namespace Sdk {

// The analytics SDK's application object; ad revenue reports go through it
struct AnalyticsApp {
    std::string name;
};

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

inline std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

// What the analytics SDK may store and use, as the consent flow allows it
enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Denied, Granted };

// The analytics SDK with an application handle
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    // Checks, and repairs where it can, what the SDK needs on the device. The result arrives
    // on the main thread; the call itself may throw when the check cannot even start
    virtual Engine::Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    // Null until the dependencies were found available
    virtual AnalyticsApp* DefaultApp() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual bool IsCollectionEnabled() const = 0;
    // The two preference keys that put the SDK in debug mode when they hold "true"
    virtual std::array<std::string_view, 2> DebugModePreferenceKeys() const = 0;
    // One event with typed parameters (a JSON object of strings, numbers and booleans, in
    // order); dropped while collection is off
    virtual void LogEvent(const std::string& eventName, const nlohmann::ordered_json& parameters) = 0;
    // The kinds of consent given; kinds left out keep what they had
    virtual void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) = 0;
};

}  // namespace Sdk
