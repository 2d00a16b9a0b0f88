#include <string>

#include "core/data/MessageBoxResponse.h"
#include "tests/flow/managers/ManagerFixture.h"

namespace ManagerTests {
namespace {

using Data::Enums::MessageBoxResponse;

class BackKeyTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        gm = Boot();
        RunUntilBooted(gm);
        ASSERT_NE(Level(), nullptr);
        placed = loader->CurrentLevel();
    }

    void PressBack() {
        Engine::Input::QueueBackKey();
        RunFrames(1);
    }

    bool LevelReloaded() {
        RunFrames(3);
        return !placed;
    }

    GameManager* gm = nullptr;
    Engine::Handle<Engine::GameObject> placed;
};

TEST_F(BackKeyTest, DoesNothingWhileAPopUpIsOpen) {
    for (LevelState state : {LevelState::WaitingToStart, LevelState::UserInput}) {
        SCOPED_TRACE(int(state));
        Level()->state = state;
        windows->popups = 1;
        PressBack();
        EXPECT_TRUE(windows->boxes.empty());
        EXPECT_TRUE(analytics->restarts.empty());
        EXPECT_FALSE(LevelReloaded());
    }
}

TEST_F(BackKeyTest, DoesNothingWhileAFullScreenAdShows) {
    for (LevelState state : {LevelState::WaitingToStart, LevelState::UserInput}) {
        SCOPED_TRACE(int(state));
        Level()->state = state;
        ads->showingFullScreenAd = true;
        PressBack();
        EXPECT_TRUE(windows->boxes.empty());
        EXPECT_TRUE(analytics->restarts.empty());
        EXPECT_FALSE(LevelReloaded());
    }
}

TEST_F(BackKeyTest, InTheLobbyAsksWhetherToQuitAndOnlyYesQuits) {
    PressBack();
    ASSERT_EQ(windows->boxes.size(), 1u);
    const OpenedBox& box = windows->boxes[0];
    EXPECT_EQ(box.title, "Quit?");
    EXPECT_EQ(box.message, "Do you want to quit the game?");
    EXPECT_EQ(box.responseMask, 12);
    EXPECT_EQ(box.backButtonResponse, MessageBoxResponse::No);
    ASSERT_TRUE(box.callback);

    auto* boxWindow = reinterpret_cast<Helpers::MessageBoxWindow*>(&windows->boxes);
    box.callback(MessageBoxResponse::No, boxWindow, {});
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(windows->closed, std::vector<Helpers::MessageBoxWindow*>{boxWindow});

    box.callback(MessageBoxResponse::Yes, boxWindow, {});
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(windows->closed.size(), 1u);
    EXPECT_FALSE(LevelReloaded());
}

TEST_F(BackKeyTest, DuringARunReportsARestartAndReloadsTheLevel) {
    Level()->state = LevelState::UserInput;
    PressBack();
    EXPECT_EQ(analytics->restarts, std::vector<int>{0});
    EXPECT_TRUE(windows->boxes.empty());
    EXPECT_TRUE(LevelReloaded());
    EXPECT_EQ(PlacedLevelName(), "Level1");
}

TEST_F(BackKeyTest, AfterTheRunHasEndedDoesNothing) {
    for (LevelState state : {LevelState::Win, LevelState::Lost, LevelState::Invalid}) {
        SCOPED_TRACE(int(state));
        Level()->state = state;
        PressBack();
        EXPECT_TRUE(windows->boxes.empty());
        EXPECT_TRUE(analytics->restarts.empty());
        EXPECT_FALSE(LevelReloaded());
    }
}

}  // namespace
}  // namespace ManagerTests
