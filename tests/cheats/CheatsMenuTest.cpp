/*
 * Drives the cheats menu from outside, with injected pointer taps and real frames, and checks
 * which buttons it shows. Taps in a screen corner open and close the menu; taps on its buttons
 * walk down the tree built from the command paths, and "<<" leads back. The fixture builds menu,
 * frame loop and scratch folder for each test and resets the engine's static state on both sides.
 * Input only takes effect when a frame runs, so the helpers pair each tap with frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cheats/CheatActivator.h"
#include "cheats/Cheats.h"
#include "cheats/CheatsMenu.h"
#include "cheats/CheatsMenuController.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"
#include "ui/automation/UITree.h"

namespace CheatsTests {
namespace {

using Game::Debug::CheatsMenuController;
using Names = std::vector<std::string>;

// The menu as the game builds it, on a 1080 x 1920 screen, tapped with the pointer
class CheatsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Engine::Input::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::EventSystem::ResetForTests();
        // The size is set before the menu is built and stays fixed, because the tap positions
        // below are worked out from 1080 x 1920.
        Engine::Input::SetScreenSize(1080, 1920);
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        // An empty folder of its own as the data path lets a test tell from the folder's contents
        // whether anything was saved.
        folder = TestSupport::FreshScratchFolder("slashway-cheats-");
        Engine::Application::SetPersistentDataPath(folder.string());
        loop = std::make_unique<Engine::FrameLoop>();
        menu = Game::Debug::BuildCheatsMenu();
        // One frame passes before the test body, so the first tap meets a menu that has already
        // been through a frame.
        Frames(1);
    }
    void TearDown() override {
        // The loop goes before the state it runs on is reset; the folder goes last, when nothing
        // is left to write into it.
        loop.reset();
        TestSupport::ResetGameState();
        Engine::Input::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::EventSystem::ResetForTests();
        std::filesystem::remove_all(folder);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop->RunFrame();
    }
    // Taps in the activator's corner, a frame each
    void TapCorner(int taps) {
        for (int i = 0; i < taps; ++i) {
            // 40 pixels in from two edges of the screen: x is 40 and y is 1920 - 40 = 1880.
            pointer.Tap({40.0f, 1920.0f - 40.0f});
            Frames(1);
        }
        // One more frame after the last tap, so five taps run six frames in all.
        Frames(1);
    }
    // Taps the menu's button labelled `text`, found where the screen shows it
    void TapButton(const std::string& text) {
        std::optional<UI::Automation::UITreeEntry> button = UI::Automation::FindButton("", text);
        // A missing label ends only this helper; the test goes on with the failure recorded.
        ASSERT_TRUE(button) << "no button " << text;
        // The entry needs the screen height to turn its rectangle into a pointer position.
        pointer.Tap(button->PointerPosition(1920));
        Frames(2);
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::FrameLoop> loop;
    Engine::InputInjector pointer;
    // Handed out by the builder; the fixture never deletes it.
    CheatsMenuController* menu = nullptr;
};

TEST_F(CheatsMenuTest, TheTreeFollowsTheCommandPathsInDeclarationOrder) {
    const std::vector<CheatsMenuController::OneItem>& root = menu->AllItems();
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0].Name, "Menu");
    // A node that only groups others carries no method, which is how submenus differ from
    // commands.
    EXPECT_EQ(root[0].Method, nullptr);
    Names submenus;
    for (const auto& item : root[0].parents) submenus.push_back(item.Name);
    ASSERT_EQ(submenus, (Names{"Debug", "Test", "Game"}));
    const auto& debug = root[0].parents[0];
    ASSERT_EQ(debug.parents.size(), 1u);
    EXPECT_EQ(debug.parents[0].Name, "Max Debugger");
    EXPECT_NE(debug.parents[0].Method, nullptr);
    EXPECT_TRUE(root[0].parents[1].parents.empty()) << "Test is a command";
    EXPECT_NE(root[0].parents[1].Method, nullptr);
    Names game;
    for (const auto& item : root[0].parents[2].parents) game.push_back(item.Name);
    EXPECT_EQ(game, (Names{"Add1000Coins", "RestartLevel", "ForceLevelWin", "ShowLevelCheatPanel", "UnlockAll"}));

    // A path that shares a prefix joins the submenu already there, one that does not makes its own
    const auto tree =
        CheatsMenuController::BuildTree({{"A/B", nullptr}, {"A/C/D", nullptr}, {"E", nullptr}, {"A/C/F", nullptr}});
    // "A/B" creates A, "A/C/D" finds A and adds C with D, and "E" becomes a second root. "A/C/F"
    // still joins C although E came in between, so C ends up with D and F.
    ASSERT_EQ(tree.size(), 2u);
    ASSERT_EQ(tree[0].parents.size(), 2u);
    EXPECT_EQ(tree[0].parents[1].parents.size(), 2u);
    EXPECT_EQ(tree[1].Name, "E");
}

TEST_F(CheatsMenuTest, FiveTapsOpenTheMenuTheSixthClearsItAndFiveMoreReopenItWhereItWas) {
    TapCorner(4);
    // Four taps are one short of opening; the single tap that follows completes the five, so the
    // count carries over between calls.
    EXPECT_FALSE(menu->IsEnabled());
    EXPECT_TRUE(menu->ShownButtons().empty());
    TapCorner(1);
    EXPECT_TRUE(menu->IsEnabled());
    // The top level has no "<<", as there is nothing above it.
    EXPECT_EQ(menu->ShownButtons(), Names{"Menu"});

    TapButton("Menu");
    EXPECT_EQ(menu->ShownButtons(), (Names{"Debug", "Test", "Game", "<<"}));
    // The back button stands below the items, in the same column
    std::optional<UI::Automation::UITreeEntry> game = UI::Automation::FindButton("", "Game");
    std::optional<UI::Automation::UITreeEntry> back = UI::Automation::FindButton("", "<<");
    ASSERT_TRUE(game && back);
    EXPECT_GT(back->rect.y, game->rect.y);
    EXPECT_EQ(back->rect.x, game->rect.x);
    // An open menu that nothing changes changes nothing on the screen either
    const uint64_t changes = Engine::Canvas::ChangeCount();
    Frames(3);
    EXPECT_EQ(Engine::Canvas::ChangeCount(), changes);

    TapCorner(1);
    EXPECT_FALSE(menu->IsEnabled());
    // Closing sets the count back to zero, so the next opening takes five full taps again.
    EXPECT_EQ(menu->CurrentCount(), 0);
    EXPECT_TRUE(menu->ShownButtons().empty());
    EXPECT_FALSE(UI::Automation::FindButton("", "Game")) << "the buttons are gone";

    TapCorner(5);
    EXPECT_EQ(menu->ShownButtons(), (Names{"Debug", "Test", "Game", "<<"})) << "reopened where it was closed";
    TapButton("Game");
    EXPECT_EQ(menu->ShownButtons(),
              (Names{"Add1000Coins", "RestartLevel", "ForceLevelWin", "ShowLevelCheatPanel", "UnlockAll", "<<"}));
    TapButton("<<");
    // Going back from Game leads to the top level, past the list that contained Game. Tests that
    // want another submenu must tap "Menu" again first.
    EXPECT_EQ(menu->ShownButtons(), Names{"Menu"});
}

TEST_F(CheatsMenuTest, OnlyTapsInsideTheCornerCountAndAButtonBeneathStillGetsThem) {
    // A button of the game's interface in the same corner, on a canvas drawn below the menu's
    Engine::GameObject* canvas = Engine::GameObject::Create("GameCanvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    // Counts from the start of the test, so the check for 5 at the end also shows that the two
    // half gestures did not click the button.
    int clicks = 0;
    Game::Debug::CreateCheatButton(canvas->GetTransform(), "Settings", {200.0f, 200.0f}, [&] { ++clicks; });
    Frames(1);

    // Pressed in the corner and let go outside it, or the other way round: no tap
    pointer.Press({40.0f, 1880.0f});
    Frames(1);
    // Moved before the release and within the same frame, so the pointer is let go at the new
    // place.
    pointer.MoveTo({600.0f, 1000.0f});
    pointer.Release();
    Frames(1);
    pointer.Press({600.0f, 1000.0f});
    Frames(1);
    pointer.MoveTo({40.0f, 1880.0f});
    pointer.Release();
    Frames(1);
    EXPECT_EQ(menu->CurrentCount(), 0);

    TapCorner(5);
    EXPECT_TRUE(menu->IsEnabled());
    EXPECT_EQ(clicks, 5) << "the corner counts taps without taking them";
}

TEST_F(CheatsMenuTest, CommandsWithoutTheGameDoNothingAndTheTestCommandLogsItsError) {
    TapCorner(5);
    TapButton("Menu");
    TapButton("Game");
    // The list stays open after a command, so the next label can be tapped without finding the way
    // back.
    for (const char* command : {"Add1000Coins", "RestartLevel", "ForceLevelWin", "ShowLevelCheatPanel", "UnlockAll"})
        TapButton(command);
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no save file written without a game manager";
    TapButton("<<");
    TapButton("Menu");
    TapButton("Debug");
    TapButton("Max Debugger");
    // Created just before the command is reached, so the message found below comes from this last
    // stretch of taps.
    Engine::LogCapture log;
    TapButton("<<");
    TapButton("Menu");
    TapButton("Test");
    EXPECT_TRUE(log.Contains("Test Cheat action!"));
}

TEST_F(CheatsMenuTest, ASecondMenuRemovesItselfAndTheFirstStaysInCharge) {
    // A handle, since the second menu is destroyed within the next frame: it then tests as false,
    // where a plain pointer would dangle.
    Engine::Handle<CheatsMenuController> second(Game::Debug::BuildCheatsMenu());
    Frames(1);
    EXPECT_EQ(CheatsMenuController::Instance(), menu);
    EXPECT_FALSE(second) << "the second menu is gone with its canvas";
    // The first menu still reacts to the corner after the second one has gone.
    TapCorner(5);
    EXPECT_EQ(menu->ShownButtons(), Names{"Menu"});
}

}  // namespace
}  // namespace CheatsTests
