#pragma once

#include <functional>

namespace Sdk {

// The social app-events SDK
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // `onInitialized` runs once on the main thread when the attempt has ended; IsInitialized
    // tells whether it worked
    virtual void Init(std::function<void()> onInitialized) = 0;
    // Reports that the app came to the front
    virtual void ActivateApp() = 0;
    virtual int ActivationCount() const = 0;
};

}  // namespace Sdk
