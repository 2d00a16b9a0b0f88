/*
 * Runs the cheat commands and the level picker against a booted game and looks for the effect
 * where it lands: in the save file, at the fake ad manager or in the level placed in the world.
 * Each test boots the game and runs frames until it is up before it issues anything. Commands are
 * found by their menu path in the list that `Cheats` offers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cheats/Cheats.h"
#include "cheats/CheatsMenu.h"
#include "cheats/LevelCheatPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "tests/flow/managers/ManagerFixture.h"

namespace CheatsTests {
namespace {

// The commands against a booted game (the game manager with the fakes of the later subsystems)
class CheatsCommandsTest : public ManagerTests::ManagerTest {
protected:
    // Calls the first command whose path matches exactly and stops there. An unknown path is
    // reported as a failure, so a renamed command cannot pass unnoticed.
    static void Run(const std::string& path) {
        for (const Game::Debug::GameMenuCheatItem& item : Game::Debug::Cheats::Items())
            if (item.MenuItem == path) return item.Method();
        ADD_FAILURE() << "no command " << path;
    }
};

TEST_F(CheatsCommandsTest, CoinsUnlockingAndTheDebuggerReachTheGameAndTheSaveFile) {
    ManagerTests::GameManager* gameManager = Boot();
    RunUntilBooted(gameManager);
    // The starting amount is read from the save, so the checks hold whatever a new game begins
    // with.
    const int64_t coins = ReadSave().m_coins;
    Run("Menu/Game/Add1000Coins");
    EXPECT_EQ(ReadSave().m_coins, coins + 1000) << "written at once";
    Run("Menu/Game/Add1000Coins");
    EXPECT_EQ(ReadSave().m_coins, coins + 2000);

    Run("Menu/Game/UnlockAll");
    EXPECT_EQ(ReadSave().m_levelCount, 1000);
    EXPECT_TRUE(ReadSave().m_hasSeenReviewPrompt);

    Run("Menu/Debug/Max Debugger");
    EXPECT_EQ(ads->debuggers, 1) << "through the ad manager";
}

TEST_F(CheatsCommandsTest, TheLevelPickerListsTheLevelOrderAndLoadsTheLevelClicked) {
    ManagerTests::GameManager* gameManager = Boot();
    RunUntilBooted(gameManager);
    ASSERT_EQ(PlacedLevelName(), "Level1");

    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    Game::Debug::LevelCheatPanel* panel = Game::Debug::BuildLevelCheatPanel(canvas->GetTransform());
    RunFrames(1);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "hidden until shown";
    panel->Show();
    RunFrames(1);
    ASSERT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->ListedLevels(), (std::vector<std::string>{"Level1", "Level2", "Level3_Bonus"}));

    // The list has one child per level in level order, so child 2 is Level3_Bonus.
    Engine::Transform* list = panel->content->GetGameObject()->GetTransform();
    ASSERT_EQ(list->ChildCount(), 3);
    EXPECT_NE(list->GetChild(2)->GetGameObject()->GetComponentInChildren<Engine::UiImage>(), nullptr)
        << "the bonus level has its icon";
    // The click is invoked on the button directly; no pointer or hit test takes part.
    list->GetChild(2)->GetGameObject()->GetComponent<Engine::Button>()->OnClick().Invoke();
    // The new level is placed over the following frames, so the checks wait for ten of them.
    RunFrames(10);
    EXPECT_EQ(PlacedLevelName(), "Level3_Bonus");
    // The index counts from zero: the third level has index 2.
    EXPECT_EQ(gameManager->CurrentLevelIndex(), 2);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "the picker closes on a choice";

    // Shown again after a choice has closed it, which proves the panel can be reused, then closed
    // by its own button.
    panel->Show();
    RunFrames(1);
    panel->hideButton->OnClick().Invoke();
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace CheatsTests
