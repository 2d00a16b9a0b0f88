#pragma once

#include <any>
#include <functional>
#include <string>

#include "core/data/MessageBoxResponse.h"

namespace Helpers {
class MessageBoxWindow;
}  // namespace Helpers

namespace Sdk {
class IUserConsent;
}  // namespace Sdk

namespace UI::Managers {

// Called on every press of a message box button (or the back key); the box does not close
// itself, the callback decides
using OnMessageBoxCallback = std::function<void(Data::Enums::MessageBoxResponse response,
                                                Helpers::MessageBoxWindow* box, const std::any& userData)>;

// The window manager as the game manager and the back key see it: the owner of the screen
// stack, found among the game manager's children and initialised once during boot
class IWindowManager {
public:
    virtual ~IWindowManager() = default;

    // Stores the layers and starts the consent flow; without a consent SDK there is nothing to ask
    virtual void Init(int messageBoxLayer, int popupWindowLayer, int debugUILayer, Sdk::IUserConsent* consent) = 0;
    // The consent flow has finished
    virtual bool IsPrivacyPolicyDone() const = 0;
    // Open elements on the pop-up layers; never below 0
    virtual int PopupWindowCount() const = 0;
    virtual bool IsInWeaponSelection() const = 0;
    // A blocking box on the message-box layer; `responseMask` is the OR of the buttons offered
    virtual void OpenMessageBox(const std::string& title, const std::string& message, int responseMask,
                                Data::Enums::MessageBoxResponse backButtonResponse, OnMessageBoxCallback callback,
                                std::any userData = {}, bool isError = false) = 0;
    virtual void CloseMessageBox(Helpers::MessageBoxWindow* box) = 0;
    // A run has started: the lobby gives way to the in-level overlay
    virtual void CloseLobbyWindow() {}
    virtual void OpenGameWindow() {}
};

}  // namespace UI::Managers
