/*
 * Drives the message box through the UI manager on a small template written as JSON, and checks
 * its fields, its buttons, its answers and its closing. The fixture writes the template,
 * initialises the manager with it and puts a lobby window underneath, so that blocked input can be
 * seen on the lobby. Tests open a box with a mask and a back response, then answer by pointer, by
 * back key or by calling the box directly. Input and the closing of a window take effect when
 * frames run, so most checks come after Frames().
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/data/MessageBoxResponse.h"
#include "core/events/UIEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/ui/UIFixture.h"
#include "ui/automation/UITree.h"
#include "ui/windows/MessageBoxWindow.h"

namespace {

using Data::Enums::MessageBoxResponse;
using Helpers::MessageBoxWindow;
using UITest::Json;

Json Label(const std::string& name, Json anchor, Json size) {
    return {{"name", name}, {"components", {UITest::Rect(anchor, anchor, size), {{"type", "Text"}}}}};
}

// The target graphic is a path from the template's root, not from the button, so a button built
// here works only as a child of Panel.
Json BoxButton(const std::string& name, float x) {
    return {{"name", name},
            {"components",
             {UITest::Rect({0.5, 0}, {0.5, 0}, {200, 100}, {x, 80}),
              {{"type", "Image"}},
              {{"type", "Button"}, {"fields", {{"targetGraphic", "Panel/" + name}}}}}},
            {"children", {Label("Label", {0.5, 0.5}, {180, 80})}}};
}

// A box like the shipped one: a dimmed screen, a panel with title and message, four buttons
Json BoxTemplate() {
    // Buttons 200 wide stand 220 apart, which leaves gaps of 20; the row runs from -430 to 430 and
    // fits the 900 of the panel.
    Json panel = {{"name", "Panel"},
                  {"components", {UITest::Rect({0.5, 0.5}, {0.5, 0.5}, {900, 700}), {{"type", "Image"}}}},
                  {"children",
                   {Label("Title", {0.5, 1}, {800, 100}), Label("Message", {0.5, 0.5}, {800, 300}),
                    BoxButton("OK", -330), BoxButton("Cancel", -110), BoxButton("Yes", 110), BoxButton("No", 330)}}};
    // The order of m_buttons matters: bit 0 of the mask stands for the first entry and bit 3 for
    // the fourth. Mask 12 is 4 + 8, so it shows Yes and No.
    return {{"name", "MessageBoxWindow"},
            {"components",
             {UITest::StretchRect(),
              {{"type", "Image"}},
              {{"type", "MessageBoxWindow"},
               {"fields",
                {{"m_textTitle", "Panel/Title"},
                 {"m_textMessage", "Panel/Message"},
                 {"m_buttons", {"Panel/OK", "Panel/Cancel", "Panel/Yes", "Panel/No"}}}}}}},
            {"children", {panel}}};
}

class MessageBoxTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The template and the prefab entry naming it are in place before Init, and the lobby is
        // opened after it.
        WriteTemplate("ui/test/MessageBox", BoxTemplate());
        auto prefabs = std::make_shared<Data::Configs::UIPrefabsConfig>();
        prefabs->MessageBoxWindow = {"ui/test/MessageBox"};
        manager->services.prefabs = prefabs;
        manager->Init(6, 3, 9, nullptr);
        lobby = manager->ActivateUniqueUIElement(*Window("Lobby"), Helpers::UILifeTime::Permanent, false, 0);
    }

    // Opens by way of the manager and fetches the window by its name; the cast gives null when
    // there is none or it has another type. The user data is made a std::string on purpose: a bare
    // literal would be held as a char pointer, and any_cast<std::string> would throw.
    MessageBoxWindow* Open(int mask, MessageBoxResponse back, UI::Managers::OnMessageBoxCallback callback) {
        manager->OpenMessageBox("Quit?", "Do you want to quit the game?", mask, back, std::move(callback),
                                std::string("data"));
        return dynamic_cast<MessageBoxWindow*>(manager->GetUIElement("MessageBoxWindow"));
    }

    bool Shows(MessageBoxWindow* box, MessageBoxResponse r) const {
        // Reads the button's own active flag and not that of its parents, so the answer reflects
        // the mask alone.
        return box->ButtonFor(r)->GetGameObject()->ActiveSelf();
    }

    Helpers::UIElement* lobby = nullptr;
};

TEST_F(MessageBoxTest, OpeningSetsEveryFieldAndBlocksWhatIsBelow) {
    MessageBoxWindow* box = Open(12, MessageBoxResponse::No, {});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Title(), "Quit?");
    EXPECT_EQ(box->Message(), "Do you want to quit the game?");
    EXPECT_EQ(box->ResponseMask(), 12);
    EXPECT_EQ(box->BackButtonResponse, MessageBoxResponse::No);
    EXPECT_EQ(std::any_cast<std::string>(box->UserData), "data");
    EXPECT_FALSE(box->SoundsEnabled);
    EXPECT_FALSE(lobby->Interactable);
    EXPECT_EQ(manager->PopupWindowCount(), 1);
}

// Mask 5 shows OK and Yes only; the back key still answers with its response, shown or not
TEST_F(MessageBoxTest, TheMaskPicksTheButtonsAndTheBackKeyAnswersAnyway) {
    std::vector<MessageBoxResponse> answers;
    MessageBoxWindow* box =
        Open(5, MessageBoxResponse::No,
             [&](MessageBoxResponse r, MessageBoxWindow*, const std::any&) { answers.push_back(r); });
    EXPECT_TRUE(Shows(box, MessageBoxResponse::OK));
    EXPECT_FALSE(Shows(box, MessageBoxResponse::Cancel));
    EXPECT_TRUE(Shows(box, MessageBoxResponse::Yes));
    EXPECT_FALSE(Shows(box, MessageBoxResponse::No));
    // One run of frames before the key lets the new box settle, and the run after it handles the
    // key.
    Frames();
    pointer.Back();
    Frames();
    EXPECT_EQ(answers, std::vector<MessageBoxResponse>{MessageBoxResponse::No});
    EXPECT_TRUE(box->GetGameObject()->ActiveSelf()) << "the box does not close itself";
}

// A press and the back key in one frame call the callback twice; the button is found as
// automation finds it, through the UI tree
TEST_F(MessageBoxTest, AClickAndTheBackKeyInOneFrameAnswerTwice) {
    std::vector<MessageBoxResponse> answers;
    Open(12, MessageBoxResponse::No, [&](MessageBoxResponse r, MessageBoxWindow* box, const std::any& data) {
        answers.push_back(r);
        EXPECT_EQ(std::any_cast<std::string>(data), "data");
        EXPECT_TRUE(box);
    });
    MessageBoxWindow* box = dynamic_cast<MessageBoxWindow*>(manager->GetUIElement("MessageBoxWindow"));
    // The template gives its labels no text, so the Yes label gets one before the button is looked
    // up by it.
    box->SetButtonText(MessageBoxResponse::Yes, "Yes");
    Frames();
    auto yes = UI::Automation::FindButton("MessageBoxWindow", "Yes");
    ASSERT_TRUE(yes);
    EXPECT_TRUE(yes->interactable);
    // The pointer position is worked out from the screen height, here 1920. No frame runs between
    // the tap and the key, which puts both in the same one.
    pointer.Tap(yes->PointerPosition(1920));
    pointer.Back();
    Frames();
    // The order counts too: the tap answers before the key.
    EXPECT_EQ(answers, (std::vector<MessageBoxResponse>{MessageBoxResponse::Yes, MessageBoxResponse::No}));
}

TEST_F(MessageBoxTest, SetButtonTextWithNoChangesTheFourthLabel) {
    MessageBoxWindow* box = Open(15, MessageBoxResponse::Yes, {});
    box->SetButtonText(MessageBoxResponse::No, "不要了");
    auto* label = box->ButtonFor(MessageBoxResponse::No)->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    EXPECT_EQ(label->GetText(), "不要了");
    auto* fourth =
        box->GetGameObject()->GetTransform()->Find("Panel/No/Label")->GetGameObject()->GetComponent<Engine::Text>();
    // Reaching the same label by response and by path proves that No is tied to the fourth button
    // and not to a neighbour.
    EXPECT_EQ(fourth, label);
}

// The quit question's No closes the box and gives the lobby back its input; closing the box a
// second time only announces the close again
TEST_F(MessageBoxTest, NoClosesTheQuitQuestionAndTheLobbyTakesInputAgain) {
    int closingEvents = 0;
    struct Counter : Helpers::IEventListener {
        int* count;
        // The cast needs no check of the type, because this listener is registered for the one
        // event id alone.
        void OnEvent(const BaseEvents::BaseEvent& e) override {
            if (!static_cast<const BaseEvents::MessageBoxEvent&>(e).isOpening) ++*count;
        }
    } counter;
    counter.count = &closingEvents;
    // The counter lives on the stack, so it has to be removed from the bus before the test
    // returns.
    Helpers::EventManager::AddListener(&counter, BaseEvents::MessageBoxEvent::ID);
    MessageBoxWindow* box =
        Open(12, MessageBoxResponse::No, [this](MessageBoxResponse r, MessageBoxWindow* b, const std::any&) {
            if (r == MessageBoxResponse::No) manager->CloseMessageBox(b);
        });
    // Both presses come before any frame, while the closed box still exists, so the second one
    // reaches the same object and the callback closes it again.
    box->Press(MessageBoxResponse::No);
    box->Press(MessageBoxResponse::No);
    Helpers::EventManager::Process(1.0f);
    Frames();
    EXPECT_TRUE(lobby->Interactable);
    // A count of 0 after two closes shows that the second did not lower it again.
    EXPECT_EQ(manager->PopupWindowCount(), 0);
    EXPECT_EQ(manager->GetUIElement("MessageBoxWindow"), nullptr);
    EXPECT_EQ(closingEvents, 2);
    Helpers::EventManager::RemoveListener(&counter, BaseEvents::MessageBoxEvent::ID);
}

}  // namespace
