#pragma once

namespace Sdk {
struct AnalyticsApp;
}  // namespace Sdk

namespace Helpers {

// How ad code reaches the analytics SDK's application object
class IFirebase {
public:
    virtual ~IFirebase() = default;

    // Null while the analytics SDK is not ready
    virtual Sdk::AnalyticsApp* FirebaseApp() const = 0;
};

}  // namespace Helpers
