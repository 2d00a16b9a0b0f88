#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "flow/IWindowManager.h"

namespace Sdk {
class IUserConsent;
}  // namespace Sdk

namespace UI::Managers {

// The owner of the game's screen stack, on the root of the game's interface under the game
// manager, which initialises it during boot. Initialising starts the consent flow; the game
// may start once that flow has finished.
//
// The windows themselves come with the interface screens. Until a message box window exists,
// a message box is written to the log and answered at once with its back-key response, so
// a prompt never leaves the game waiting on a box nobody can see
class UIManager : public Engine::Behaviour, public IWindowManager {
public:
    static UIManager* Instance();
    // Forgets the instance
    static void ResetForTests();

    ~UIManager() override;

    void Init(int messageBoxLayer, int popupWindowLayer, int debugUILayer, Sdk::IUserConsent* consent) override;
    bool IsPrivacyPolicyDone() const override { return m_isPrivacyPolicyDone; }
    int PopupWindowCount() const override { return m_popupWindowCount; }
    bool IsInWeaponSelection() const override { return false; }
    void OpenMessageBox(const std::string& title, const std::string& message, int responseMask,
                        Data::Enums::MessageBoxResponse backButtonResponse, OnMessageBoxCallback callback,
                        std::any userData = {}, bool isError = false) override;
    void CloseMessageBox(Helpers::MessageBoxWindow* box) override;

    static void Describe(Engine::FieldList<UIManager>&) {}

private:
    int m_messageBoxLayer = 0;
    int m_popupWindowLayer = 0;
    int m_debugUILayer = 0;
    int m_popupWindowCount = 0;
    bool m_isPrivacyPolicyDone = false;
    bool m_initialised = false;
};

}  // namespace UI::Managers
