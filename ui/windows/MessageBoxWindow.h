#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/data/MessageBoxResponse.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "flow/IWindowManager.h"
#include "ui/windows/UIWindow.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

namespace Helpers {

// The game's modal question: a title, a message and up to four buttons (OK, Cancel, Yes, No).
// Every press, and the back key, goes to the callback with the response; the box does not
// close itself, the callback decides. Its sounds come from the window manager's message box
// events, not from the window state events
class MessageBoxWindow : public UIWindow {
public:
    static constexpr int kButtonCount = 4;

    UI::Managers::OnMessageBoxCallback OnClickedCallback;
    std::any UserData;
    // Only the opening sound differs
    bool IsError = false;
    Data::Enums::MessageBoxResponse BackButtonResponse = Data::Enums::MessageBoxResponse::Yes;

    std::string Title() const;
    void SetTitle(const std::string& title);
    std::string Message() const;
    void SetMessage(const std::string& message);
    int ResponseMask() const { return m_buttonTypeMask; }
    // Button i shows exactly when bit i is set (OK, Cancel, Yes, No)
    void SetButtonTypeMask(int mask);
    // The label of one button (a single response, not a mask)
    void SetButtonText(Data::Enums::MessageBoxResponse response, const std::string& text);
    // The four buttons only
    void SetInteractable(bool interactable) override;
    // As a press of that button would; values other than the four do nothing
    void Press(Data::Enums::MessageBoxResponse response);
    Engine::Button* ButtonFor(Data::Enums::MessageBoxResponse response) const;

    static void Describe(Engine::FieldList<MessageBoxWindow>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    static int IndexOf(Data::Enums::MessageBoxResponse response);
    void ArrangeButtons(const std::vector<Engine::RectTransform*>& shown);

    // Canvas units: space kept free at each end of the button row and between two buttons
    static constexpr float kButtonRowMargin = 40.0f;
    static constexpr float kButtonGap = 30.0f;

    Engine::Handle<Engine::Text> m_textTitle;
    Engine::Handle<Engine::Text> m_textMessage;
    // OK, Cancel, Yes, No: index = log2 of the response
    std::vector<Engine::Handle<Engine::Button>> m_buttons;
    int m_buttonTypeMask = 0;
    // The buttons' authored width, taken when they are first arranged
    float m_buttonWidth = 0.0f;
};

}  // namespace Helpers
