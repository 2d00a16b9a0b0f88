#include "engine/ui/PointerEvents.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTests {
namespace {

using Engine::Input;
using Selection = Engine::Selectable::SelectionState;

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        button = MakeButton(canvas, {0, 0}, {200, 100}, &clicks);
    }
    Engine::Canvas* canvas = nullptr;
    Engine::Button* button = nullptr;
    int clicks = 0;
};

// A click is a release over the button after a press on it
TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheButton) {
    struct Case {
        glm::vec2 press, release;
        int clicks;
    } cases[] = {
        {{0, 0}, {0, 0}, 1},    // tap
        {{0, 0}, {90, 40}, 1},  // moved but still on it
        {{0, 0}, {0, 300}, 0},  // dragged off
        {{0, 300}, {0, 0}, 0},  // pressed elsewhere, released on it
    };
    for (const Case& c : cases) {
        clicks = 0;
        input.Press(Screen(c.press));
        Frame();
        input.MoveTo(Screen(c.release));
        Frame();
        input.Release();
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.press.y << " -> " << c.release.y;
    }
    input.Tap(Screen({10, 10}));
    clicks = 0;
    Frame();
    EXPECT_EQ(clicks, 1);  // down and up folded into one frame still click
}

TEST_F(EventSystemTest, NonInteractableButtonsAndBlockingGroupsTakeNoClick) {
    button->SetInteractable(false);
    input.Tap(Screen({0, 0}));
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentSelectionState(), Selection::Disabled);

    button->SetInteractable(true);
    auto* group = canvas->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    group->SetInteractable(false);
    input.Tap(Screen({0, 0}));
    Frame();
    EXPECT_EQ(clicks, 0);
    // A group that lets hits through makes the press fall to what is below: nothing here
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    input.Press(Screen({0, 0}));
    Frame();
    EXPECT_FALSE(Input::PressTakenByUi());
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverUi());
    input.Release();
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TopmostGraphicTakesTheHitAndNonTargetsLetItThrough) {
    int coverClicks = 0;
    Engine::Button* cover = MakeButton(canvas, {50, 0}, {200, 100}, &coverClicks, "Cover");
    input.Tap(Screen({60, 0}));
    Frame();
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0);
    // Where only the lower one lies
    input.Tap(Screen({-90, 0}));
    Frame();
    EXPECT_EQ(clicks, 1);
    // A label on top that takes no hits passes the press on
    cover->GetComponent<Engine::Graphic>()->SetRaycastTarget(false);
    input.Tap(Screen({60, 0}));
    Frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(coverClicks, 1);
    auto hits = Engine::EventSystem::RaycastAll(Screen({60, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, button->GetGameObject());
}

TEST_F(EventSystemTest, CanvasSortedHighestTakesTheHitFirst) {
    Engine::Canvas* overlay = MakeCanvas(0.0f, "Overlay");
    int overlayClicks = 0;
    MakeButton(overlay, {0, 0}, {200, 100}, &overlayClicks, "OverlayButton");
    overlay->SetSortingOrder(1);
    input.Tap(Screen({0, 0}));
    Frame();
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(clicks, 0);
    overlay->SetSortingOrder(-1);
    input.Tap(Screen({0, 0}));
    Frame();
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ChildGraphicHitReachesTheButtonAbove) {
    auto* label = MakeRect(button, {0, 0}, {100, 50}, "Label")->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText("OK");
    input.Tap(Screen({0, 0}));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressOnUiIsTakenFromGameplayUntilTheNextPress) {
    input.Press(Screen({0, 0}));
    Frame();
    EXPECT_TRUE(Input::PressTakenByUi());
    EXPECT_TRUE(Engine::EventSystem::PressStartedOnUi());
    input.MoveTo(Screen({0, 600}));
    Frame();
    EXPECT_TRUE(Input::PressTakenByUi());  // a drag off the button is still the button's press
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverUi());
    input.Release();
    Frame();
    EXPECT_TRUE(Engine::EventSystem::PressStartedOnUi());  // on its release frame
    Frame();
    EXPECT_FALSE(Engine::EventSystem::PressStartedOnUi());
    input.Press(Screen({0, 600}));
    Frame();
    EXPECT_FALSE(Input::PressTakenByUi());
    EXPECT_FALSE(Engine::EventSystem::PressStartedOnUi());
    input.Release();
    Frame();
}

// A pointer that rests while the UI changes under it sees the change
TEST_F(EventSystemTest, RestingPointerFollowsTheUiChangingBeneathIt) {
    input.MoveTo(Screen({0, 0}));
    Frame();
    EXPECT_TRUE(Engine::EventSystem::IsPointerOverUi());
    button->GetGameObject()->SetActive(false);
    Frame();
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverUi());
    button->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(Engine::EventSystem::IsPointerOverUi());
    button->GetComponent<Engine::Graphic>()->SetRaycastTarget(false);
    Frame();
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverUi());
    button->GetComponent<Engine::Graphic>()->SetRaycastTarget(true);
    button->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 500});
    Frame();
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverUi());
}

TEST_F(EventSystemTest, MaskStopsHitsOutsideIt) {
    Engine::UiImage* viewport = MakeImage(canvas, {0, 500}, {100, 100});
    viewport->GetGameObject()->AddComponent<Engine::Mask>();
    int inner = 0;
    MakeButton(viewport, {0, 0}, {400, 100}, &inner, "Wide");
    input.Tap(Screen({150, 500}));  // on the wide button, outside the mask
    Frame();
    EXPECT_EQ(inner, 0);
    input.Tap(Screen({20, 500}));
    Frame();
    EXPECT_EQ(inner, 1);
}

TEST_F(EventSystemTest, ColourTintFadesInRealTimeToEachState) {
    Engine::ColorBlock colors;
    colors.pressedColor = Engine::Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Engine::Color(0.2f, 0.2f, 0.2f, 0.5f);
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Engine::Graphic* target = button->TargetGraphic();
    ASSERT_NE(target, nullptr);
    Engine::Time::SetTimeScale(0.0f);  // a paused game still fades its buttons

    input.Press(Screen({0, 0}));
    Frame(0.05f);
    EXPECT_EQ(button->CurrentSelectionState(), Selection::Pressed);
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_NEAR(target->Tint().r, 0.5f, 1e-4f);
    input.Release();
    Frame(0.2f);
    Frame(0.2f);
    EXPECT_EQ(button->CurrentSelectionState(), Selection::Highlighted);  // the pointer still rests on it
    EXPECT_NEAR(target->Tint().r, colors.highlightedColor.r, 1e-4f);

    button->SetInteractable(false);
    Frame(0.05f);
    EXPECT_GT(target->Tint().r, 0.2f);  // on its way
    Frame(0.1f);
    EXPECT_NEAR(target->Tint().r, 0.2f, 1e-4f);
    EXPECT_EQ(target->GetColor(), Engine::Color::White);  // the colour itself is the game's
}

// A handler of its own on the button's object gets the presses and releases too
class PressRecorder final : public Engine::Behaviour,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler {
public:
    void OnPointerDown(Engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(Engine::PointerEventData&) override { ++ups; }
    int downs = 0, ups = 0;
};

TEST_F(EventSystemTest, EveryHandlerOnTheObjectGetsTheEvent) {
    auto* recorder = button->GetGameObject()->AddComponent<PressRecorder>();
    input.Press(Screen({0, 0}));
    Frame();
    input.MoveTo(Screen({0, 500}));
    input.Release();
    Frame();
    EXPECT_EQ(recorder->downs, 1);
    EXPECT_EQ(recorder->ups, 1);  // up goes to the pressed object wherever the release is
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndCanBeSetQuietly) {
    Engine::UiImage* box = MakeImage(canvas, {0, -400}, {100, 100});
    auto* toggle = box->GetGameObject()->AddComponent<Engine::Toggle>();
    Engine::UiImage* check = MakeImage(box, {0, 0}, {60, 60});
    toggle->SetCheckGraphic(check);
    std::vector<bool> changes;
    toggle->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    Frame();
    EXPECT_TRUE(toggle->IsOn());

    input.Tap(Screen({0, -400}));
    Frame();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->Enabled());
    toggle->SetIsOn(true);  // no change, no event
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace UiTests
