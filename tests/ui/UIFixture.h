/*
 * Sets up the world a window test runs in and turns short JSON descriptions into loaded templates.
 * SetUp clears global engine state, registers component types, points the assets at a scratch
 * folder and builds the canvas. A case then writes a template with Window, hands it to the
 * manager, moves time on with Frames or Tap and checks the result. The two role windows and
 * StateEvents record what reaches them so that it can be checked later. The manager is created but
 * not initialised here, so a derived fixture or the case has to call Init.
 */
#pragma once

// One set-up for the window tests: a canvas on a 1080 x 1920 screen with a safe area and the
// window manager, a frame loop on the virtual clock, a pointer, and a scratch assets folder
// the cases write small window templates into
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/events/UIWindowStateEvent.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/EngineReset.h"
#include "ui/UIComponents.h"
#include "ui/components/UISafeArea.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/WindowRoles.h"

namespace UITest {

using Json = nlohmann::json;

// A plain window whose tap-outside reaction comes from its template
class TestWindow : public Helpers::UIWindow {
public:
    // Takes effect only through the copy made in Awake; changing it on a live window does nothing
    // by itself.
    Helpers::WndOutOfBoundsReaction outOfBounds = Helpers::WndOutOfBoundsReaction::None;
    static void Describe(Engine::FieldList<TestWindow>& f) {
        f.Inherit<Helpers::UIWindow>();
        f.Field("outOfBounds", &TestWindow::outOfBounds);
    }

protected:
    void Awake() override {
        UIWindow::Awake();
        // Runs after the base Awake so that the template's value replaces whatever the base left
        // there. It relies on the template's fields being filled in before Awake.
        OutOfBoundsReaction = outOfBounds;
    }
};

// Stands for the keep-skin offer and the reward-received window
class TestRewardWindow : public TestWindow, public UI::Windows::IRewardWindowRole {
public:
    // Each call appends, so a case can check how often a reward was set as well as which one.
    std::vector<Assets::Scripts::Game::Reward> rewards;
    void SetReward(const Assets::Scripts::Game::Reward& reward) override { rewards.push_back(reward); }
    // Inheriting the TestWindow fields keeps outOfBounds settable from templates of this type too.
    static void Describe(Engine::FieldList<TestRewardWindow>& f) { f.Inherit<TestWindow>(); }
};

// Stands for the win window
class TestWinWindow : public TestWindow, public UI::Windows::IWinWindowRole {
public:
    int creates = 0;
    std::optional<Assets::Scripts::Game::Reward> reward;
    // Starts at -1 so that a Create that never came can be told from one that passed 0.
    float progress = -1.0f;
    float prevProgress = -1.0f;
    // A later call overwrites the stored values, so creates is what reveals a repeated call.
    void Create(const std::optional<Assets::Scripts::Game::Reward>& r, float p, float prev) override {
        ++creates;
        reward = r;
        progress = p;
        prevProgress = prev;
    }
    static void Describe(Engine::FieldList<TestWinWindow>& f) { f.Inherit<TestWindow>(); }
};

// Records the window state events as they are delivered
class StateEvents : public Helpers::IEventListener {
public:
    struct Seen {
        bool isOpening;
        bool soundsEnabled;
        std::string windowName;
        bool hasWindow;
    };
    std::vector<Seen> seen;
    // Listening lasts exactly as long as the object, so it must exist before the action whose
    // events a case wants to see.
    StateEvents() { Helpers::EventManager::AddListener(this, BaseEvents::UIWindowStateEvent::ID); }
    ~StateEvents() override { Helpers::EventManager::RemoveListener(this, BaseEvents::UIWindowStateEvent::ID); }
    void OnEvent(const BaseEvents::BaseEvent& e) override {
        // The cast needs no check because the constructor registers for this one event ID.
        const auto& state = static_cast<const BaseEvents::UIWindowStateEvent&>(e);
        // Keeps only whether a window was set, so the record stays readable after the window
        // itself has gone.
        seen.push_back({state.isOpening, state.soundsEnabled, state.windowName, bool(state.window)});
    }
};

// One entry for a "components" array. With both anchors equal, sizeDelta is the size itself:
// anchors of 0.5 and {200, 100} give a centred 200 by 100 box. With anchors 0 and 1 it is the
// difference from the parent's size, so {0, 0} fills the parent.
inline Json Rect(Json anchorMin, Json anchorMax, Json sizeDelta, Json anchoredPosition = Json::array({0, 0})) {
    return {{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", anchorMin},
              {"anchorMax", anchorMax},
              {"sizeDelta", sizeDelta},
              {"anchoredPosition", anchoredPosition}}}};
}

inline Json StretchRect() { return Rect({0, 0}, {1, 1}, {0, 0}); }

// A window root: full screen unless `size` is given, with one button "Button"
inline Json WindowObject(const std::string& name, const std::string& type, Json fields = Json::object(),
                         Json size = nullptr) {
    Json rect = size.is_null() ? StretchRect() : Rect({0.5, 0.5}, {0.5, 0.5}, size);
    // targetGraphic is a path from the window root, not from the button, which is why the button
    // names itself.
    Json button = {{"name", "Button"},
                   {"components",
                    {Rect({0.5, 0.5}, {0.5, 0.5}, {200, 100}),
                     {{"type", "Image"}},
                     {{"type", "Button"}, {"fields", {{"targetGraphic", "Button"}}}}}}};
    return {{"name", name},
            {"components", {rect, {{"type", "Image"}}, {{"type", type}, {"fields", fields}}}},
            {"children", {button}}};
}

class UIFixture : public ::testing::Test {
protected:
    // The resets come first because these are globals that an earlier case may have changed, and
    // the screen size follows them so that they cannot undo it.
    void SetUp() override {
        TestSupport::ResetEngineState();
        UI::Managers::UIManager::ResetForTests();
        Engine::Input::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::EventSystem::ResetForTests();
        Engine::Input::SetScreenSize(1080, 1920);
        Engine::RegisterAnimationTypes();
        Engine::RegisterUiComponents();
        UI::RegisterUIComponents();
        // This string is what a template's "type" must match, as in Window("Win",
        // "TestWinWindow").
        Engine::TypeRegistry::RegisterComponent<TestWindow>("TestWindow");
        Engine::TypeRegistry::RegisterComponent<TestRewardWindow>("TestRewardWindow");
        Engine::TypeRegistry::RegisterComponent<TestWinWindow>("TestWinWindow");
        root = TestSupport::FreshScratchFolder("ui-");
        std::filesystem::create_directories(root / "ui" / "anim");
        // The scratch folder takes the place of the project's assets, so this animation is copied
        // in under the same address. copy_file does not create folders, hence the call before it.
        std::filesystem::copy_file(std::filesystem::path(SLASHWAY_PROJECT_ASSETS) / "ui/anim/PopupWindow.json",
                                   root / "ui/anim/PopupWindow.json");
        Engine::Assets::SetRoot(root.string());
        loop = std::make_unique<Engine::FrameLoop>();
        BuildCanvas();
    }

    void TearDown() override {
        // The loop goes before the engine state it runs over is reset.
        loop.reset();
        TestSupport::ResetEngineState();
        UI::Managers::UIManager::ResetForTests();
        Engine::Input::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::EventSystem::ResetForTests();
    }

    void BuildCanvas() {
        Engine::GameObject* canvasObject = Engine::GameObject::Create("UI");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
        Engine::GameObject* area = Engine::GameObject::Create("SafeArea", canvasObject->GetTransform());
        auto* rect = area->AddComponent<Engine::RectTransform>();
        // Anchors at opposite corners with no size difference make the area cover the whole
        // canvas.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        safeArea = area->AddComponent<Helpers::UISafeArea>();
        manager = canvasObject->AddComponent<UI::Managers::UIManager>();
        // Windows become children of this area, in drawing order.
        manager->safeArea = safeArea;
    }

    // Writes a template file at `address` under the scratch assets folder
    void WriteTemplate(const std::string& address, const Json& rootObject) {
        // "ui/test/Lobby" becomes ui/test/Lobby.json under the root. Writing the same address
        // again replaces the file.
        std::filesystem::path file = root / (address + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the scan below.
        std::ofstream(file) << Json{{"kind", "template"}, {"root", rootObject}}.dump(1);
        // The catalogue learns of new files when it scans the folder
        Engine::Assets::SetRoot(root.string());
    }

    std::shared_ptr<const Engine::Template> Load(const std::string& address) {
        Engine::DataReport report;
        auto loaded = Engine::Assets::LoadTemplate(address, report);
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // recorded with its report and the caller gets null.
        EXPECT_TRUE(loaded) << report.ToString();
        return loaded;
    }

    // A window template written and loaded in one go
    std::shared_ptr<const Engine::Template> Window(const std::string& name, const std::string& type = "TestWindow",
                                                   Json fields = Json::object(), Json size = nullptr) {
        // The name is used as file name, as root object name and as the key that cases pass to
        // GetUIElement.
        WriteTemplate("ui/test/" + name, WindowObject(name, type, fields, size));
        return Load("ui/test/" + name);
    }

    void Frames(int count = 1) {
        // Cases count on about 60 frames to a second of the virtual clock.
        for (int i = 0; i < count; ++i) loop->RunFrame();
    }

    // Pixels with the origin at the bottom left, as the pointer reports them
    void Tap(glm::vec2 at) {
        pointer.Tap(at);
        Frames();
    }

    std::filesystem::path root;
    std::unique_ptr<Engine::FrameLoop> loop;
    Engine::InputInjector pointer;
    // These three are not owned: the components belong to the objects made in BuildCanvas and are
    // usable only until TearDown.
    Engine::Canvas* canvas = nullptr;
    Helpers::UISafeArea* safeArea = nullptr;
    UI::Managers::UIManager* manager = nullptr;
};

}  // namespace UITest
