#pragma once

#include <functional>

namespace Sdk {

// The maker's consent module: runs the consent dialogs once at boot and remembers the answers
class IUserConsent {
public:
    virtual ~IUserConsent() = default;

    // Runs the flow; `onFlowFinished` is called once, on the main thread, when it has ended
    virtual void StartFlow(std::function<void()> onFlowFinished) = 0;
    // The user has given the privacy consent
    virtual bool GdprConsent() const = 0;
};

}  // namespace Sdk
