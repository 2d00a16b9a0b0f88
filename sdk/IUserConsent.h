#pragma once

#include <functional>

#include "engine/routine/Task.h"

namespace Sdk {

// The maker's consent module: runs the consent dialogs once at boot, remembers the answers
// across launches and shows the dialogs again from the settings
class IUserConsent {
public:
    virtual ~IUserConsent() = default;

    // Runs the flow; `onFlowFinished` is called once, on the main thread, when it has ended
    virtual void StartFlow(std::function<void()> onFlowFinished) = 0;
    // The user has given the privacy consent
    virtual bool GdprConsent() const = 0;
    // Whether the settings offer the consent-management dialog
    virtual bool NeedShowCmpButton() const = 0;
    // Finishes once the consent-management dialog is closed
    virtual Engine::Task<void> ShowCmpFromSettings() = 0;
    // Finishes once the privacy dialog is accepted; from the settings it changes no stored answer
    virtual Engine::Task<void> ShowGdprDialog(bool fromSettings) = 0;
    // A dialog of the module (the privacy dialog, the consent banner) is over the game and
    // waits for the user; it is modal, so what lies under it takes no back key
    virtual bool IsDialogShown() const { return false; }
};

}  // namespace Sdk
