// The save tool as its users meet it: clear messages and a non-zero exit on every error, the
// file untouched by a failed edit
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/save/SaveDataCodec.h"
#include "core/save/SaveDataFunctions.h"
#include "tests/core/save/SaveTestFiles.h"
#include "tests/core/save/SaveVariants.h"

namespace SaveTests {
namespace {

struct Outcome {
    int exitCode;
    std::string out;  // standard output and error together
};

Outcome Savetool(const std::string& args) {
    std::string command = std::string("'") + SAVETOOL + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome o{-1, ""};
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) o.out.append(buffer, n);
    int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

class SavetoolTest : public ::testing::Test {
protected:
    std::string File() const { return m_dir.File("Slashway.dat"); }
    ScratchFolder m_dir;
};

TEST_F(SavetoolTest, DumpsEveryMember) {
    WriteBytes(File(), Golden("full"));
    Outcome o = Savetool("dump '" + File() + "'");
    ASSERT_EQ(o.exitCode, 0) << o.out;
    auto json = nlohmann::ordered_json::parse(o.out);
    EXPECT_EQ(json.size(), Assets::Scripts::Game::SaveDataMembers().size());
    EXPECT_EQ(json["m_coins"], 9876543210123LL);
    EXPECT_EQ(json["m_equippedWeaponType"], "Laser");
    EXPECT_EQ(json["m_skinRVWatchCounts"].size(), 50u);
    EXPECT_EQ(json["m_settings"]["graphicsQuality"], 2);
}

TEST_F(SavetoolTest, SetsMembersAndKeepsThePreviousFile) {
    ASSERT_EQ(Savetool("new '" + File() + "'").exitCode, 0);
    Outcome o = Savetool("set '" + File() +
                         "' m_coins=-12 m_settings.musicOn=false m_equippedWeaponType=ThrowingKnife "
                         "'m_completedTutorials=[3, 1]' m_skinRVWatchCounts=null m_skinProgress=0.25");
    ASSERT_EQ(o.exitCode, 0) << o.out;
    auto d = Helpers::SaveDataFunctions::Load(File());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->m_coins, -12);
    EXPECT_FALSE(d->m_settings->musicOn);
    EXPECT_EQ(d->m_equippedWeaponType, Data::Enums::WeaponType::ThrowingKnife);
    EXPECT_EQ(d->m_completedTutorials, (IntList{3, 1}));
    EXPECT_FALSE(d->m_skinRVWatchCounts);
    EXPECT_EQ(d->m_skinProgress, 0.25f);
    EXPECT_EQ(Helpers::SaveDataFunctions::Load(File() + ".bak"), SaveData{});
}

TEST_F(SavetoolTest, ErrorsSayWhatIsWrongAndChangeNothing) {
    WriteBytes(m_dir.File("notes.txt"), Bytes{'h', 'i'});
    WriteBytes(File(), Golden("default"));
    const Bytes before = ReadBytes(File());
    struct Case {
        std::string args;
        int exitCode;
        const char* message;
    } cases[] = {
        {"dump '" + m_dir.File("missing.dat") + "'", 1, "No such file or directory"},
        {"dump '" + m_dir.File("notes.txt") + "'", 1,
         "is not a readable save file: not a binary formatter stream at byte 0"},
        {"set '" + m_dir.File("missing.dat") + "' m_coins=1", 1, "No such file or directory"},
        {"set '" + File() + "' m_gold=5", 1, "unknown member \"m_gold\""},
        {"set '" + File() + "' m_settings.volume=5", 1, "unknown member \"m_settings.volume\""},
        {"set '" + File() + "' m_coins=lots", 1, "bad value \"lots\" for m_coins: not a whole number"},
        {"set '" + File() + "' m_levelCount=3000000000", 1, "out of range"},
        {"set '" + File() + "' m_hasSeenReviewPrompt=yes", 1, "expected true or false"},
        {"set '" + File() + "' m_equippedWeaponType=Axe", 1, "expected Sword, ThrowingKnife, Laser"},
        {"set '" + File() + "' 'm_completedTutorials=[1, 2.5]'", 1, "whole numbers"},
        {"set '" + File() + "' m_coins=1 m_keys=many", 1, "bad value \"many\" for m_keys"},  // all or nothing
        {"set '" + File() + "' m_coins", 1, "expected member=value"},
        {"set '" + File() + "'", 2, "Usage"},
        {"frobnicate '" + File() + "'", 2, "Usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome o = Savetool(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << o.out;
        EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
        EXPECT_EQ(ReadBytes(File()), before);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("missing.dat")));
    EXPECT_FALSE(std::filesystem::exists(File() + ".bak"));

    // A game playing on the file would save its own record over the change
    {
        Helpers::SaveFileLock game = Helpers::SaveFileLock::TryAcquire(File());
        ASSERT_TRUE(game.IsHeld());
        Outcome o = Savetool("set '" + File() + "' m_coins=5");
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_NE(o.out.find("a game is playing on"), std::string::npos) << o.out;
        EXPECT_EQ(ReadBytes(File()), before);
    }
    EXPECT_EQ(Savetool("set '" + File() + "' m_coins=5").exitCode, 0);
}

}  // namespace
}  // namespace SaveTests
