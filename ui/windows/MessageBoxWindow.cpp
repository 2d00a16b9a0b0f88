/*
 * Asks the player a question and passes the answer on as a response value. A button's position in
 * m_buttons, its entry in kResponses and its bit in the mask are the same number, and the methods
 * here rely on that match. Clicks and the back key meet in Press, which calls the callback and
 * then queues an event. SetButtonTypeMask picks the visible buttons and has ArrangeButtons spread
 * them over the row.
 */
#include "ui/windows/MessageBoxWindow.h"

#include <algorithm>
#include <memory>

#include "common/extensions/EngineExtensions.h"
#include "core/EventManager.h"
#include "core/events/UIEvents.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Helpers {

using Data::Enums::MessageBoxResponse;

namespace {

// The order must match both the template's button list and the mask bits; moving an entry would
// make a button send another button's response.
constexpr MessageBoxResponse kResponses[MessageBoxWindow::kButtonCount] = {MessageBoxResponse::OK,
                                                                           MessageBoxResponse::Cancel,
                                                                           MessageBoxResponse::Yes,
                                                                           MessageBoxResponse::No};

}  // namespace

void MessageBoxWindow::Describe(Engine::FieldList<MessageBoxWindow>& f) {
    f.Inherit<UIWindow>();
    f.Field("m_textTitle", &MessageBoxWindow::m_textTitle).Required();
    f.Field("m_textMessage", &MessageBoxWindow::m_textMessage).Required();
    f.Field("m_buttons", &MessageBoxWindow::m_buttons).Required();
}

// Only a single response has an index: Yes is 4 and gives 2, while Yes and No combined, 12, gives
// -1.
int MessageBoxWindow::IndexOf(MessageBoxResponse response) {
    for (int i = 0; i < kButtonCount; ++i)
        if (kResponses[i] == response) return i;
    return -1;
}

void MessageBoxWindow::Awake() {
    UIWindow::Awake();
    SoundsEnabled = false;
    // A wrong count is logged but not fatal: the loops over the buttons stop at the shorter of the
    // two lengths, so the buttons that exist still work.
    if (m_buttons.size() != size_t(kButtonCount))
        Engine::Log::Error("UI", "The message box \"" + Name() + "\" has " + std::to_string(m_buttons.size()) +
                                     " buttons instead of OK, Cancel, Yes and No");
    Engine::Handle<MessageBoxWindow> self = this;
    for (int i = 0; i < kButtonCount && i < int(m_buttons.size()); ++i)
        if (Engine::Button* button = m_buttons[i].Get())
            EngineExtensions::AddListener(*button, [self, response = kResponses[i]] {
                if (MessageBoxWindow* box = self.Get()) box->Press(response);
            });
}

void MessageBoxWindow::Update() {
    UIWindow::Update();
    if (Engine::Input::BackPressed()) Press(BackButtonResponse);
}

// The callback runs first and directly, while the event is only queued, so its listeners hear of
// the press after the callback has decided what to do with the box.
void MessageBoxWindow::Press(MessageBoxResponse response) {
    if (IndexOf(response) < 0) return;
    if (OnClickedCallback) OnClickedCallback(response, this, UserData);
    EventManager::QueueEvent(std::make_unique<BaseEvents::UIMessageBoxClickedEvent>(response));
}

Engine::Button* MessageBoxWindow::ButtonFor(MessageBoxResponse response) const {
    int index = IndexOf(response);
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index].Get() : nullptr;
}

std::string MessageBoxWindow::Title() const {
    Engine::Text* text = m_textTitle.Get();
    return text ? text->GetText() : std::string();
}

void MessageBoxWindow::SetTitle(const std::string& title) {
    if (Engine::Text* text = m_textTitle.Get()) text->SetText(title);
}

std::string MessageBoxWindow::Message() const {
    Engine::Text* text = m_textMessage.Get();
    return text ? text->GetText() : std::string();
}

void MessageBoxWindow::SetMessage(const std::string& message) {
    if (Engine::Text* text = m_textMessage.Get()) text->SetText(message);
}

// Mask 12 (binary 1100) shows buttons 2 and 3, Yes and No, and deactivates the other two. Bits
// above the fourth are stored but show nothing.
void MessageBoxWindow::SetButtonTypeMask(int mask) {
    m_buttonTypeMask = mask;
    std::vector<Engine::RectTransform*> shown;
    for (int i = 0; i < kButtonCount && i < int(m_buttons.size()); ++i) {
        Engine::Button* button = m_buttons[i].Get();
        if (!button) continue;
        bool show = (mask >> i) & 1;
        button->GetGameObject()->SetActive(show);
        if (auto* rect = button->GetComponent<Engine::RectTransform>(); show && rect) shown.push_back(rect);
    }
    ArrangeButtons(shown);
}

// The shown buttons share the row evenly, in the order OK, Cancel, Yes, No, each at most as
// wide as authored
void MessageBoxWindow::ArrangeButtons(const std::vector<Engine::RectTransform*>& shown) {
    if (shown.empty()) return;
    // Kept from the first call because the loop below overwrites the sizes. Read afresh each time,
    // a width squeezed for four buttons would stay narrow when later only two are shown.
    if (m_buttonWidth <= 0.0f) m_buttonWidth = shown.front()->SizeDelta().x;
    Engine::RectTransform* row = shown.front()->ParentRect();
    // With a 880 wide row and two buttons, width is 800 and slot 400, so the centres land at -200
    // and 200 and a button is at most 370 wide. Without a parent rect, the authored widths side by
    // side stand in for the row.
    float width = row ? row->GetRect().width - 2.0f * kButtonRowMargin : float(shown.size()) * m_buttonWidth;
    float slot = width / float(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        Engine::RectTransform* rect = shown[i];
        float x = -width * 0.5f + slot * (float(i) + 0.5f);
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        rect->SetSizeDelta({std::min(m_buttonWidth, slot - kButtonGap), rect->SizeDelta().y});
    }
}

void MessageBoxWindow::SetButtonText(MessageBoxResponse response, const std::string& label) {
    Engine::Button* button = ButtonFor(response);
    if (!button) return;
    // Inactive children are searched too, so a label can be set before its button is shown.
    if (auto* text = button->GetGameObject()->GetComponentInChildren<Engine::Text>(true)) text->SetText(label);
}

void MessageBoxWindow::SetInteractable(bool interactable) {
    Interactable = interactable;
    for (const auto& handle : m_buttons)
        if (Engine::Button* button = handle.Get()) button->SetInteractable(interactable);
}

}  // namespace Helpers
