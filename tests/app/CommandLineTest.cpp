#include <gtest/gtest.h>

#include "app/CommandLine.h"

using Slashway::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless", "--frames", "600", "--window", "720x1280", "--seed", "42", "--data-dir",
                               "/tmp/x", "--assets", "/tmp/assets-copy"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600u);
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_FALSE(r.options.quality.has_value());
    EXPECT_FALSE(r.options.adaptiveQuality);
    EXPECT_EQ(ParseCommandLine({"--quality", "legacy"}).options.quality, 3);
    EXPECT_EQ(ParseCommandLine({"--quality", "1"}).options.quality, 1);
    EXPECT_TRUE(ParseCommandLine({"--quality", "auto"}).options.adaptiveQuality);
    EXPECT_EQ(r.options.assetsDir, "/tmp/assets-copy");
    EXPECT_TRUE(ParseCommandLine({}).options.assetsDir.empty()) << "the project's own assets by default";
    EXPECT_EQ(ParseCommandLine({"--lang", "th"}).options.language, "th");
    EXPECT_TRUE(ParseCommandLine({}).options.language.empty()) << "the system's language by default";
}

TEST(CommandLineTest, RefusesBadValuesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    for (const Case& c : std::vector<Case>{
             {{"--frames"}, "--frames needs"},
             {{"--frames", "0"}, "positive whole number"},
             {{"--frames", "-5"}, "positive whole number"},
             {{"--frames", "12abc"}, "positive whole number"},
             {{"--window", "540"}, "WIDTHxHEIGHT"},
             {{"--window", "10x10"}, "WIDTHxHEIGHT"},
             {{"--seed", "4294967296"}, "--seed"},
             {{"--data-dir", ""}, "--data-dir needs"},
             {{"--assets", ""}, "--assets needs a folder"},
             {{"--assets"}, "--assets needs a folder"},
             {{"--wat"}, "unknown option \"--wat\""},
             {{"--at-frame", "0"}, "--at-frame takes a positive whole number"},
             {{"--screenshot"}, "--screenshot needs"},
             {{"--level", "../config/GameConfig"}, "--level takes a level index"},
             {{"--level", "-1"}, "--level takes a level index"},
             {{"--levels", "0"}, "--levels takes a number of levels"},
             {{"--quality", "ultra"}, "--quality takes low, medium, high, legacy, auto"},
             {{"--lang", "../x"}, "--lang takes a language code"},
         }) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(CommandLineTest, ALevelIsChosenByIndexOrByName) {
    auto byIndex = ParseCommandLine({"--level", "3", "--autoplay", "--levels", "30"});
    ASSERT_TRUE(byIndex.error.empty()) << byIndex.error;
    EXPECT_EQ(byIndex.options.level, 3);
    EXPECT_TRUE(byIndex.options.levelName.empty());
    EXPECT_TRUE(byIndex.options.autoplay);
    EXPECT_EQ(byIndex.options.levels, 30);
    auto byName = ParseCommandLine({"--level", "SlicingPlayground"});
    ASSERT_TRUE(byName.error.empty()) << byName.error;
    EXPECT_FALSE(byName.options.level.has_value());
    EXPECT_EQ(byName.options.levelName, "SlicingPlayground");
}

TEST(CommandLineTest, AScreenshotRunStopsAtItsFrameUnlessToldOtherwise) {
    auto shot = ParseCommandLine({"--screenshot", "a.png", "--at-frame", "40"});
    EXPECT_EQ(shot.options.frames, 40u);
    auto longer = ParseCommandLine({"--screenshot", "a.png", "--at-frame", "40", "--frames", "100"});
    EXPECT_EQ(longer.options.frames, 100u);
}
