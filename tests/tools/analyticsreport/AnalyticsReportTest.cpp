#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/analyticsreport/AnalyticsReport.h"

namespace ToolsTests {
namespace {

using AnalyticsReport::PlayerLog;

// Two players: the first log rotated once and cut short in its last line by a killed run
std::vector<PlayerLog> ReadFixture() {
    std::vector<PlayerLog> logs(2);
    std::string error;
    EXPECT_TRUE(AnalyticsReport::ReadPlayerLog(ANALYTICSREPORT_LOGS "/analytics-events.jsonl", logs[0], error))
        << error;
    EXPECT_TRUE(AnalyticsReport::ReadPlayerLog(ANALYTICSREPORT_LOGS "/second-player.jsonl", logs[1], error)) << error;
    return logs;
}

TEST(AnalyticsReportTest, ARotatedLogIsReadOldestFirstAndAHalfWrittenLastLineIsSkipped) {
    std::vector<PlayerLog> logs = ReadFixture();
    ASSERT_EQ(logs[0].files.size(), 2u);
    EXPECT_EQ(logs[0].files[0], ANALYTICSREPORT_LOGS "/analytics-events.jsonl.1");
    EXPECT_EQ(logs[0].events.size(), 16u);
    EXPECT_EQ(logs[0].events.front().event, "activate");
    EXPECT_EQ(logs[0].events.back().event, "video_ads_watch");
    EXPECT_EQ(logs[0].skippedLines, 1);

    PlayerLog folder;
    std::string folderError;
    ASSERT_TRUE(AnalyticsReport::ReadPlayerLog(ANALYTICSREPORT_LOGS, folder, folderError)) << folderError;
    EXPECT_EQ(folder.events.size(), 16u) << "a data folder stands for the log in it";

    PlayerLog missing;
    std::string error;
    EXPECT_FALSE(AnalyticsReport::ReadPlayerLog(ANALYTICSREPORT_LOGS "/no-such.jsonl", missing, error));
    EXPECT_NE(error.find("no event log"), std::string::npos);
}

TEST(AnalyticsReportTest, LevelsCountStartsFinishesAttemptsAndLossMediansPerPlayer) {
    const AnalyticsReport::Report report = AnalyticsReport::Summarise(ReadFixture());
    EXPECT_EQ(report.players, 2);
    EXPECT_EQ(report.files, 3);
    EXPECT_EQ(report.events, 22);
    EXPECT_EQ(report.skippedLines, 1);
    ASSERT_EQ(report.levels.size(), 3u);

    const auto& first = report.levels[0];
    EXPECT_EQ(first.name, "Level1");
    EXPECT_EQ(first.started, 2);
    EXPECT_EQ(first.won, 2);
    EXPECT_EQ(first.attemptsToWin, (std::vector<int>{1, 1}));

    // The first player lost once and won on the second start; the second lost twice
    const auto& second = report.levels[1];
    EXPECT_EQ(second.started, 4);
    EXPECT_EQ(second.won, 1);
    EXPECT_EQ(second.lost, 3);
    EXPECT_EQ(second.playersStarted, 2);
    EXPECT_EQ(second.playersWon, 1);
    EXPECT_EQ(second.attemptsToWin, std::vector<int>{2});
    EXPECT_EQ(AnalyticsReport::Median(second.lossTimes), 10.0);
    EXPECT_EQ(AnalyticsReport::Median(second.lossProgress), 30.0);

    const auto& third = report.levels[2];
    EXPECT_EQ(third.name, "Level3_Bonus");
    EXPECT_EQ(third.started, 2);
    EXPECT_EQ(third.closed, 1);
    EXPECT_EQ(third.won, 0);
    EXPECT_TRUE(third.attemptsToWin.empty());

    ASSERT_EQ(report.ads.size(), 2u);
    EXPECT_EQ(report.ads[0].placement, "inter_level_start");
    EXPECT_EQ(report.ads[0].offers, 1);
    EXPECT_EQ(report.ads[0].offersAvailable, 0);
    const auto& rewarded = report.ads[1];
    EXPECT_EQ(rewarded.placement, "skip_level");
    EXPECT_EQ(rewarded.offersAvailable, 1);
    EXPECT_EQ(rewarded.started, 1);
    EXPECT_EQ(rewarded.watched, 1);
    EXPECT_DOUBLE_EQ(rewarded.revenue, 0.02);
    EXPECT_EQ(report.skinsBySource.at("shop"), 1);
}

TEST(AnalyticsReportTest, TheTextHasARowPerLevelAndTheFunnelDrawsABarPerLevel) {
    const AnalyticsReport::Report report = AnalyticsReport::Summarise(ReadFixture());
    const std::string text = AnalyticsReport::FormatReport(report);
    EXPECT_NE(text.find("2 player logs, 3 files, 22 events, 1 line skipped"), std::string::npos) << text;
    EXPECT_NE(
        text.find("     2  Level2                        4     1     3     0       0         2       10 s       30 %"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Totals: 3 levels, 8 started, 3 won, 3 lost, 0 left, 1 closed"), std::string::npos) << text;

    const Engine::Image picture = AnalyticsReport::DrawFunnel(report);
    ASSERT_GT(picture.width, 0);
    // Level 1's bar of players who won reaches twice as high as level 2's (two winners against one)
    const AnalyticsReport::FunnelGeometry geometry = AnalyticsReport::FunnelGeometryFor(report);
    auto greenRows = [&](int level) {
        const int from = int(geometry.left + float(level) * geometry.slot);
        const int to = int(geometry.left + float(level + 1) * geometry.slot);
        int rows = 0;
        for (int y = 0; y < int(geometry.bottom); ++y)
            for (int x = from; x < to; ++x) {
                const Engine::Color32 c = picture.At(x, y);
                if (c.r == 60 && c.g == 170 && c.b == 90) {
                    ++rows;
                    break;
                }
            }
        return rows;
    };
    EXPECT_GT(greenRows(0), 0);
    EXPECT_NEAR(double(greenRows(0)), 2.0 * greenRows(1), 2.0);
    EXPECT_EQ(greenRows(2), 0) << "nobody won the third level";
}

}  // namespace
}  // namespace ToolsTests
