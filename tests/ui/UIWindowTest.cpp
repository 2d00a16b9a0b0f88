/*
 * Checks how windows open, close, react to taps outside them and lay out grid items, and how the
 * canvas and safe area follow the screen. Most window tests write a JSON template, let the manager
 * create the window from it, then request a close or move the pointer and run Frames. A close is
 * either finished inside the request or left pending for a later frame, so many checks come in
 * pairs, before and after Frames. The grid and canvas tests add their components by hand instead.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "tests/ui/UIFixture.h"
#include "ui/components/UISafeArea.h"

namespace {

using Helpers::FinalAction;
using Helpers::UIWindow;
using Helpers::WndOutOfBoundsReaction;
using UITest::Json;

// Each test starts with a manager that has already been initialised, so it can open windows
// straight away.
class UIWindowTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        manager->Init(6, 3, 9, nullptr);
    }

    // Writes a template called `name` with a TestWindow holding `fields`, then has the manager
    // create it. `unique` picks the call: ActivateUniqueUIElement can later bring back the same
    // window, AddUIElement is used where a test closes a plain one. The cast gives null if the
    // element is no UIWindow, and most callers use the result unchecked.
    UIWindow* Open(const std::string& name, Json fields = Json::object(), Json size = nullptr, bool unique = true) {
        auto prefab = Window(name, "TestWindow", fields, size);
        auto* element = unique ? manager->ActivateUniqueUIElement(*prefab, Helpers::UILifeTime::Permanent, false, 3)
                               : manager->AddUIElement(*prefab, Helpers::UILifeTime::Permanent, false, 3);
        return dynamic_cast<UIWindow*>(element);
    }

    // A centred window that reacts to taps outside it, with the popup animator when asked
    static Json Animated() { return {{"m_animationType", "EngineAnimator"}}; }
};

TEST_F(UIWindowTest, AWindowWithoutAnimationIsDestroyedInsideStartCloseAfterItsClosingEvent) {
    UIWindow* window = Open("Plain", Json::object(), nullptr, false);
    // Created after the window is open, so it records the closing event and not the opening one.
    UITest::StateEvents events;
    window->StartClose(FinalAction::DestroySelf);
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_FALSE(events.seen[0].isOpening);
    EXPECT_EQ(events.seen[0].windowName, "Plain");
    EXPECT_FALSE(events.seen[0].hasWindow);
    // No frame has run since StartClose, so the object is marked for destruction but still there,
    // and the window pointer can still be read.
    EXPECT_TRUE(window->GetGameObject()->IsDestroying());
    EXPECT_FALSE(window->IsClosing);
}

// With this animation type the request leaves the window active and closing, and the next frame
// carries out the final action. DisableSelf keeps the object, so the pointer stays good after that
// frame.
TEST_F(UIWindowTest, AWindowAnimatorCloseEndsOnTheNextFrame) {
    UIWindow* window = Open("Next", {{"m_animationType", "WindowAnimator"}});
    window->StartClose(FinalAction::DisableSelf);
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(window->IsClosing);
    Frames();
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(window->IsClosing);
}

// The close completes only once the animator is back at rest in "Idle", on that frame's update
TEST_F(UIWindowTest, AnAnimatedCloseCompletesOnlyAtRestInIdle) {
    // The window gets the popup animator driven by "IsOpen", on real time
    Json object = UITest::WindowObject("Popup", "TestWindow", Animated());
    // Before the window: the animator is enabled first, so the window's "IsOpen" lands on it
    Json animatorComponent = {{"type", "Animator"},
                              {"fields", {{"controller", "ui/anim/PopupWindow"}, {"updateMode", "UnscaledTime"}}}};
    // Position 2 keeps the first two components in front and puts the animator ahead of the
    // window, so the list must already hold at least two entries.
    object["components"].insert(object["components"].begin() + 2, animatorComponent);
    object["children"].push_back({{"name", "Panel"},
                                  {"components", {UITest::StretchRect(), {{"type", "CanvasGroup"}}}}});
    WriteTemplate("ui/test/Popup", object);
    auto* window = dynamic_cast<UIWindow*>(manager->ActivateUniqueUIElement(*Load("ui/test/Popup"),
                                                                            Helpers::UILifeTime::Permanent, false, 3));
    ASSERT_TRUE(window);
    auto* animator = window->GetComponent<Engine::Animator>();
    ASSERT_TRUE(animator);
    Frames(30);  // open, then shown
    EXPECT_TRUE(window->IsPlayingAnimation());
    manager->DeactivateUIElement(window);
    EXPECT_TRUE(window->IsClosing);
    // The limit of 120 frames, two seconds, ends the loop if the close never completes; the check
    // after the loop then fails instead of the test hanging.
    int frames = 0;
    while (window->GetGameObject()->ActiveSelf() && frames < 120) {
        // Read before the frame runs, because the window is expected to act on the state the frame
        // began with. Reading it afterwards would also see the animator's own step in that frame.
        bool wasAtRest = animator->GetCurrentAnimatorStateInfo(0).IsName("Idle") && !animator->IsInTransition(0);
        Frames();
        ++frames;
        // Deactivated in the update of the first frame that began at rest, never before
        if (window->GetGameObject()->ActiveSelf()) EXPECT_FALSE(wasAtRest) << "frame " << frames;
        else EXPECT_TRUE(wasAtRest) << "frame " << frames;
    }
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    // 0.2 s of close on 1/60 s frames, and not at once
    EXPECT_GE(frames, 10);
    // 0.2 s is 12 frames of 1/60 s; the bounds of 10 and 20 leave room for the extra frame spent
    // noticing the rest state.
    EXPECT_LE(frames, 20);
}

// The first request wins: after DisableSelf is pending, DestroySelf is dropped, so the next frame
// hides the window and leaves the object alive.
TEST_F(UIWindowTest, ASecondCloseRequestCannotChangeThePendingAction) {
    UIWindow* window = Open("Twice", {{"m_animationType", "WindowAnimator"}}, nullptr, false);
    window->StartClose(FinalAction::DisableSelf);
    window->StartClose(FinalAction::DestroySelf);
    EXPECT_EQ(window->PendingFinalAction(), FinalAction::DisableSelf);
    Frames();
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(window->GetGameObject()->IsDestroying());
}

// The window is switched off directly, without a close. A request to disable it then starts
// nothing, while a request to destroy it takes effect inside the call, although this animation
// type otherwise waits for the next frame.
TEST_F(UIWindowTest, AnInactiveWindowOnlyCarriesOutADestruction) {
    UIWindow* window = Open("Asleep", {{"m_animationType", "WindowAnimator"}}, nullptr, false);
    window->GetGameObject()->SetActive(false);
    window->StartClose(FinalAction::DisableSelf);
    EXPECT_FALSE(window->IsClosing);
    window->StartClose(FinalAction::DestroySelf);
    EXPECT_TRUE(window->GetGameObject()->IsDestroying());
}

// The second activation must return the very same window, active again, with no close running and
// no final action left over. Were the old DisableSelf kept, the reopened window could hide itself.
TEST_F(UIWindowTest, ReopeningAUniqueWindowResetsItsCloseAndAnnouncesItAgain) {
    UIWindow* window = Open("Unique", {{"m_animationType", "WindowAnimator"}});
    manager->DeactivateUIElement(window);
    Frames();
    ASSERT_FALSE(window->GetGameObject()->ActiveSelf());
    // Listening starts after the close, so the single event expected below is the reopening.
    UITest::StateEvents events;
    auto* again = manager->ActivateUniqueUIElement(*Load("ui/test/Unique"), Helpers::UILifeTime::Permanent, false, 3);
    EXPECT_EQ(again, window);
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(window->IsClosing);
    EXPECT_EQ(window->PendingFinalAction(), FinalAction::None);
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_TRUE(events.seen[0].isOpening);
    EXPECT_TRUE(events.seen[0].hasWindow);
    EXPECT_TRUE(events.seen[0].soundsEnabled);
    // One and not two: closing took the window out of the count before reopening added it again.
    EXPECT_EQ(manager->PopupWindowCount(), 1);
}

// A 400 x 400 window in the middle of the 1080 x 1920 screen hides on a tap outside it; the
// press, not the release, decides what was outside
TEST_F(UIWindowTest, TheTapOutsideRuleGoesByWhereThePressWent) {
    UIWindow* window = Open("Settings", {{"outOfBounds", "Disable"}}, Json::array({400, 400}));
    Frames();
    // The window covers x 340 to 740 and y 760 to 1160, so the first point is its centre and the
    // second lies beyond both ranges.
    const glm::vec2 inside{540, 960};
    const glm::vec2 outside{100, 1800};

    pointer.Press(inside);
    Frames();
    pointer.MoveTo(outside);
    Frames();
    pointer.Release();
    Frames(2);
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf()) << "pressed inside, released outside";

    // Tapping while the window is not interactable must leave it open; it is made interactable
    // again before the last case, which needs a window that reacts.
    window->SetInteractable(false);
    Tap(outside);
    Frames();
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf()) << "a covered window ignores taps outside";
    window->SetInteractable(true);

    pointer.Press(outside);
    Frames();
    pointer.MoveTo(inside);
    Frames();
    pointer.Release();
    Frames(2);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf()) << "pressed outside, released inside";
    // Hiding by a tap outside also takes the window out of the manager's popup count.
    EXPECT_EQ(manager->PopupWindowCount(), 0);
}

// A button's click opens a window on the release of its press: that release is no tap outside
// the new window (the lobby's tests open one in the frame of a whole tap)
TEST_F(UIWindowTest, TheReleaseThatOpenedAWindowIsNoTapOutsideIt) {
    // The frame between press and opening matters: the window must come into being while the
    // pointer is already down, so that it sees the release without having seen the press.
    const glm::vec2 outside{100, 1800};
    pointer.Press(outside);
    Frames();
    UIWindow* window = Open("Settings", {{"outOfBounds", "Disable"}}, Json::array({400, 400}));
    pointer.Release();
    Frames(2);
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf()) << "a press held from before it opened";

    Tap(outside);
    Frames();
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf()) << "the next tap outside closes it";
}

TEST_F(UIWindowTest, ATapOutsideAWindowThatDestroysItselfRemovesIt) {
    // A handle turns false once its object is gone, which a raw pointer could not show after the
    // frame that destroys the window.
    Engine::Handle<UIWindow> window = Open("Prompt", {{"outOfBounds", "Destroy"}}, Json::array({400, 400}), false);
    Frames();
    Tap({50, 50});
    EXPECT_FALSE(window) << "destroyed at the end of the frame of the tap";
    EXPECT_EQ(manager->GetUIElement("Prompt"), nullptr);
}

// A window whose grid items come from a template, 7 of them in rows of 3
class GridWindow : public UITest::TestWindow {
public:
    std::vector<int> initialised;
    // Indices start at 0, so -1 skips nothing until a test sets it.
    int skip = -1;

protected:
    bool ShouldSpawnUIElement(int index) override { return index != skip; }
    // Keeps the indices in call order, so a test can check both which items were set up and in
    // what sequence.
    void InitializeUIElement(Engine::GameObject&, int index) override { initialised.push_back(index); }
};

// Item i goes to column i % 3 and row i / 3, x growing by 300 per column and y falling by 250 per
// row. Item 5 is column 2, row 1: -300 + 600 = 300 and 200 - 250 = -50. Item 6 starts the third
// row alone.
TEST_F(UIWindowTest, SevenGridItemsInRowsOfThree) {
    Engine::GameObject* go = Engine::GameObject::Create("Grid", safeArea->GetTransform());
    go->AddComponent<Engine::RectTransform>()->SetSizeDelta({900, 900});
    auto* grid = go->AddComponent<GridWindow>();
    WriteTemplate("ui/test/Item",
                  {{"name", "Item"}, {"components", {UITest::Rect({0.5, 0.5}, {0.5, 0.5}, {100, 100})}}});
    auto item = Load("ui/test/Item");
    grid->SpawnUIElements(*item, {-300, 200}, {300, 250}, 7, 3);
    const auto& items = grid->SpawnedElements();
    ASSERT_EQ(items.size(), 7u);
    const glm::vec2 expected[7] = {{-300, 200}, {0, 200}, {300, 200}, {-300, -50}, {0, -50}, {300, -50}, {-300, -300}};
    for (int i = 0; i < 7; ++i) {
        auto* rect = items[i]->GetComponent<Engine::RectTransform>();
        EXPECT_EQ(rect->AnchoredPosition(), expected[i]) << "item " << i;
        EXPECT_EQ(items[i]->GetTransform()->Parent(), go->GetTransform());
    }
    EXPECT_EQ(grid->initialised, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // Skipped indices leave no gap; fitting to the width of 900 at 300 apart makes rows of 3 too,
    // and disabling the window takes the items away
    grid->DespawnUIElements();
    // The record only grows, so without clearing it the indices of the first spawn would still be
    // in it.
    grid->initialised.clear();
    grid->skip = 1;
    // 900 / 300 gives 3 per row. Index 1 is refused, so indices 0, 2, 3 and 4 take places 0 to 3,
    // and the last one opens the second row at (0, -100).
    grid->SpawnUIElements(*item, {0, 0}, {300, 100}, 5, 0, true);
    ASSERT_EQ(grid->SpawnedElements().size(), 4u);
    EXPECT_EQ(grid->SpawnedElements()[3]->GetComponent<Engine::RectTransform>()->AnchoredPosition(),
              glm::vec2(0, -100));
    EXPECT_EQ(grid->initialised, (std::vector<int>{0, 2, 3, 4}));
    // A copy of the list, since disabling the window empties its own; the handles are read before
    // a frame runs, while the items are still being destroyed.
    auto kept = grid->SpawnedElements();
    go->SetActive(false);
    EXPECT_TRUE(grid->SpawnedElements().empty());
    for (const auto& handle : kept) EXPECT_TRUE(handle->IsDestroying());
}

TEST_F(UIWindowTest, GridRowLengthsFromTheirSettings) {
    struct Case {
        int overwrite;
        bool optimal;
        float offsetX;
        int expectedPerRow;
    };
    const Case cases[] = {{0, false, 100, 1}, {1, false, 100, 1}, {4, false, 100, 4},
                          {0, true, 0, 1},    {0, true, 250, 3},  {0, true, 0.5f, 1}};
    Engine::GameObject* go = Engine::GameObject::Create("Grid", safeArea->GetTransform());
    go->AddComponent<Engine::RectTransform>()->SetSizeDelta({900, 900});
    auto* grid = go->AddComponent<GridWindow>();
    WriteTemplate("ui/test/Item", {{"name", "Item"}, {"components", {UITest::Rect({0.5, 0.5}, {0.5, 0.5}, {10, 10})}}});
    auto item = Load("ui/test/Item");
    for (const Case& c : cases) {
        grid->DespawnUIElements();
        grid->SpawnUIElements(*item, {0, 0}, {c.offsetX, 10}, 8, c.overwrite, c.optimal);
        // The first row sits at y 0 and each further row is 10 lower, so counting items at y 0
        // gives the row length. Eight items are more than the longest expected row of 4, so a full
        // row can be told from a short list.
        int perRow = 0;
        for (const auto& e : grid->SpawnedElements())
            if (e->GetComponent<Engine::RectTransform>()->AnchoredPosition().y == 0.0f) ++perRow;
        EXPECT_EQ(perRow, c.expectedPerRow) << c.overwrite << " " << c.optimal << " " << c.offsetX;
    }
}

// Width / height is 0.5625, 0.75 and about 0.46 for the three screens; only the 0.75 one is to
// match height.
TEST_F(UIWindowTest, TheCanvasMatchesWidthOnAPhoneAndHeightOnATablet) {
    struct Case {
        int width, height;
        float match;
    };
    for (Case c : {Case{1080, 1920, 0.0f}, Case{1440, 1920, 1.0f}, Case{1080, 2340, 0.0f}}) {
        Engine::Input::SetScreenSize(c.width, c.height);
        Engine::GameObject* go = Engine::GameObject::Create("Canvas");
        go->AddComponent<Engine::RectTransform>();
        go->AddComponent<Engine::Canvas>();
        auto* scaler = go->AddComponent<Engine::CanvasScaler>();
        // Neither expected value is 0.5, so a 0 or 1 read back must come from the aspect setter.
        // It acts while being added, with no frame in between, so the screen size and the scaler
        // have to be in place first.
        scaler->SetMatchWidthOrHeight(0.5f);
        go->AddComponent<Helpers::CanvasAspectSetter>();
        EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.width << "x" << c.height;
        Engine::Object::Destroy(go);
        // Lets the destruction finish, so the next case starts without this canvas.
        Frames();
    }
}

// Anchors are fractions of the 1920 screen height counted from the bottom: the lower inset of 102
// raises the minimum, the upper one of 132 lowers the maximum. The height left is 1920 - 234 =
// 1686, and the width is untouched.
TEST_F(UIWindowTest, TheSafeAreaSpansTheScreenLessItsInsets) {
    Engine::Screen::SetSimulatedInsets(132.0f, 102.0f);
    Frames();
    auto* rect = safeArea->GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 102.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1.0f - 132.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 1.0f);
    EXPECT_EQ(safeArea->LastSafeArea(), Engine::Rect(0, 102, 1080, 1920 - 234));
}

}  // namespace
