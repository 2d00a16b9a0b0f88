/*
 * Checks which level is played when the launch options, the saved count and the state of the level
 * files pull in different directions. Each test first prepares the save, the setup or the asset
 * files and only then boots, since the boot picks the first level from them. A win followed by a
 * continue then shows how the order goes on. Expected positions wrap round the three levels that
 * the fixture's order lists.
 */
#include <memory>
#include <string>

#include "core/events/LevelEvents.h"
#include "engine/platform/Log.h"
#include "tests/flow/managers/ManagerFixture.h"

namespace ManagerTests {
namespace {

// The level order as it plays out: levels chosen at launch, levels that cannot be loaded,
// an order with nothing in it
class GameManagerLevelOrderTest : public ManagerTest {
protected:
    // Frames until a level is placed again, or a few seconds have passed
    void RunUntilPlaced() {
        // The level just won still counts as loaded until this frame delivers the events. Running
        // out of frames is not reported here; it shows in the caller's check of the level name.
        RunFrames(1);
        for (int i = 0; i < 120 && !GameManager::IsLevelLoaded(); ++i) RunFrames(1);
    }

    // A win and the press on the win screen's button, as the result windows would send them
    void WinAndContinue() {
        // The index is 0 whatever level is in play, and the saved count is still expected to go up
        // by one from its own value.
        Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::LevelCompletedEvent>(0));
        Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::WinScreenContinueEvent>());
        RunUntilPlaced();
    }

    // The catalogue is scanned again for what changed
    void WriteLevel(const std::string& name, const std::string& text) {
        Write("assets/levels/" + name + ".json", text);
        Engine::Assets::SetRoot((root / "assets").string());
    }
    void RemoveLevel(const std::string& name) {
        // Removing a file that is not there is no error, so the order of removing and writing
        // levels is free.
        std::filesystem::remove(root / ("assets/levels/" + name + ".json"));
        Engine::Assets::SetRoot((root / "assets").string());
    }
};

// A level of the order chosen at launch (--level N)
struct StartCase {
    const char* name;
    int savedCount;
    // Counted from zero, so 1 picks Level2; an index past the end wraps round.
    int startIndex;
    const char* played;
    const char* next;
};

class StartLevelTest : public GameManagerLevelOrderTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLevelTest, IsPlayedWithoutTouchingTheSavedCountAndItsWinCountsAsAnyOther) {
    const StartCase& c = GetParam();
    // Save and start index have to be in place before Boot.
    WriteSave([&c](Assets::Scripts::Game::SaveData& save) { save.m_levelCount = c.savedCount; });
    setup.startLevelIndex = c.startIndex;
    GameManager* gm = Boot();
    RunUntilBooted(gm);
    EXPECT_EQ(PlacedLevelName(), c.played);
    EXPECT_EQ(GameManager::GetSaveDataManager()->Data().m_levelCount, c.savedCount);

    WinAndContinue();
    EXPECT_EQ(ReadSave().m_levelCount, c.savedCount + 1);
    EXPECT_EQ(PlacedLevelName(), c.next) << "the order goes on from the chosen level";
}

// In the first row the win makes the count 3, which alone would wrap to Level1, yet Level3_Bonus
// follows Level2. In the second the count becomes 1, yet Level1 follows Level3_Bonus. In the
// third, 9999 divides by 3 without remainder, so play starts at Level1.
const StartCase kStartCases[] = {
    {"BehindTheSavedCount", 2, 1, "Level2", "Level3_Bonus"},
    {"AheadOfIt", 0, 2, "Level3_Bonus", "Level1"},
    {"PastTheOrderWrapsRound", 2, 9999, "Level1", "Level2"},
};

// gtest needs names that are unique and made of letters, digits or underscores, so the name fields
// have to keep to that.
INSTANTIATE_TEST_SUITE_P(Starts, StartLevelTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerLevelOrderTest, ALevelOutsideTheOrderIsPlayedOverAndOverAndItsWinsCount) {
    // The level exists as an asset but is not listed in the order config, so there is no next
    // level to move on to.
    WriteLevel("Playground", R"({"kind": "template", "root": {"name": "Playground",
        "components": [{"type": "FakeLevelManager"}]}})");
    WriteSave([](Assets::Scripts::Game::SaveData& save) { save.m_levelCount = 2; });
    setup.startLevelName = "Playground";
    GameManager* gm = Boot();
    RunUntilBooted(gm);
    EXPECT_EQ(PlacedLevelName(), "Playground");
    EXPECT_EQ(ReadSave().m_levelCount, 2);
    WinAndContinue();
    EXPECT_EQ(ReadSave().m_levelCount, 3);
    EXPECT_EQ(PlacedLevelName(), "Playground");
}

// Every way a level of the order can fail to load
struct BrokenLevelCase {
    const char* name;
    const char* text;  // what Level2.json holds; null: no such file
};

class BrokenLevelTest : public GameManagerLevelOrderTest, public ::testing::WithParamInterface<BrokenLevelCase> {};

TEST_P(BrokenLevelTest, IsSkippedForTheNextLevelWithAnErrorNamingIt) {
    const BrokenLevelCase& c = GetParam();
    // The good file goes first, so that a null text really leaves no Level2 behind.
    RemoveLevel("Level2");
    if (c.text) WriteLevel("Level2", c.text);
    // Only the cycle case refers to this template: Level2 holds Cycle, which holds Level2 again.
    // The other cases leave it unused.
    WriteLevel("Cycle",
               R"({"kind": "template", "root": {"name": "Cycle", "children": [{"instance": "levels/Level2"}]}})");
    // A count of 1 makes the broken Level2 the first level the boot tries.
    WriteSave([](Assets::Scripts::Game::SaveData& save) { save.m_levelCount = 1; });
    // Has to exist before Boot to catch the errors logged while loading.
    Engine::LogCapture log;
    GameManager* gm = Boot();
    RunUntilBooted(gm);
    RunUntilPlaced();

    EXPECT_EQ(PlacedLevelName(), "Level3_Bonus");
    EXPECT_EQ(gm->SkippedLevels(), std::vector<std::string>{"Level2"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Cannot load \"levels/Level2\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Skipping level \"Level2\""));
    EXPECT_EQ(GameManager::GetSaveDataManager()->Data().m_levelCount, 1) << "a skipped level is not won";

    // The order goes on past it, and wraps round to the start
    WinAndContinue();
    // The count of 2 alone would give Level3_Bonus a second time. Level1 shows that the skipped
    // level moved the order on by one without counting as a win.
    EXPECT_EQ(ReadSave().m_levelCount, 2);
    EXPECT_EQ(PlacedLevelName(), "Level1");
}

// Each text fails at a different stage: no file, JSON that ends too early, a number beyond the
// range of a double, a field of the wrong type, and templates that contain each other.
const BrokenLevelCase kBrokenLevels[] = {
    {"Missing", nullptr},
    {"BrokenJson", R"({"kind": "template", "root": {"name": "Level2",)"},
    {"NumberTooLarge", R"({"kind": "template", "root": {"name": "Level2", "position": [0, 1e400, 0]}})"},
    {"WrongFieldType", R"({"kind": "template", "root": {"name": 12, "components": [{"type": "FakeLevelManager"}]}})"},
    {"TemplateCycle",
     R"({"kind": "template", "root": {"name": "Level2", "children": [{"instance": "levels/Cycle"}]}})"},
};

INSTANTIATE_TEST_SUITE_P(Loads, BrokenLevelTest, ::testing::ValuesIn(kBrokenLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerLevelOrderTest, WhenNoLevelOfTheOrderLoadsTheGameSaysSoAndQuitsWithAnError) {
    for (const char* level : {"Level1", "Level2", "Level3_Bonus"}) WriteLevel(level, "{ broken");
    Engine::LogCapture log;
    GameManager* gm = Boot();
    RunUntilBooted(gm);
    RunFrames(10);
    // Each level is listed once: the search ends after one round of the order instead of wrapping
    // for ever.
    EXPECT_EQ(gm->SkippedLevels(), (std::vector<std::string>{"Level1", "Level2", "Level3_Bonus"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "None of the 3 levels of the level order can be loaded"));
    // Quitting is only a request here, so the test lives on to read it and the exit code.
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(Engine::Application::ExitCode(), 1);
}

TEST_F(GameManagerLevelOrderTest, AnEmptyLevelOrderIsAnErrorAtBoot) {
    // Replaces the order written by SetUp, and must do so before Boot, which already reports the
    // empty list before any frame has run.
    WriteConfig("LevelsOrderConfig", "LevelsOrderConfig", R"({"androidLevelFunnels": [{"datas": []}]})");
    Engine::LogCapture log;
    GameManager* gm = Boot();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "The level order is empty: there is no level to play"));
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(Engine::Application::ExitCode(), 1);
    RunFrames(5);
    EXPECT_FALSE(gm->BootLevelLoad().Valid()) << "nothing to load";
    EXPECT_EQ(PlacedLevelName(), "");
}

}  // namespace
}  // namespace ManagerTests
