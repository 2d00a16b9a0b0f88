/*
 * Exercises the JSON-lines event log by writing events into a scratch folder and parsing the file
 * back. The first tests use a log directly and cover line format, rotation at the size cap and
 * recovery from a half-written last line. The later ones drive offline SDKs that record into a log
 * and check which calls leave a line, in what order, and that no key reaches the file. Frames are
 * run by hand, because several SDK answers arrive only when the frame loop turns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/routine/MainThread.h"
#include "engine/time/Time.h"
#include "sdk/EventLog.h"
#include "sdk/OfflineSdks.h"
#include "tests/support/ScratchFolder.h"

namespace SdkTests {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main thread queue, clock and application are process-wide, so they are cleared
        // before each test as well as after it.
        Reset();
        folder = TestSupport::FreshScratchFolder("slashway-eventlog-");
        Engine::Application::SetPersistentDataPath(folder.string());
        loop = std::make_unique<Engine::FrameLoop>();
    }
    void TearDown() override {
        // Logs and SDKs are locals of the test bodies, so they are already destroyed when the loop
        // goes and the folder is deleted.
        loop.reset();
        Reset();
        fs::remove_all(folder);
    }
    static void Reset() {
        Engine::MainThread::Reset();
        Engine::Time::Reset();
        Engine::Application::ResetForTests();
    }
    std::string LogPath() const { return (folder / Sdk::EventLog::kFileName).string(); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) loop->RunFrame();
    }

    // Every line of a file, each of which must be a whole JSON object
    static std::vector<ordered_json> ReadLines(const std::string& path) {
        std::vector<ordered_json> lines;
        // A file that cannot be opened gives an empty list, the same as an empty file.
        std::ifstream file(path, std::ios::binary);
        std::string line;
        while (std::getline(file, line)) {
            // With exceptions switched off, a broken line parses to a discarded value, so the test
            // reports the text of that line instead of stopping on a throw.
            ordered_json entry = ordered_json::parse(line, nullptr, false);
            EXPECT_FALSE(entry.is_discarded()) << "not a whole line: " << line;
            lines.push_back(entry);
        }
        return lines;
    }
    static std::vector<std::string> EventNames(const std::vector<ordered_json>& lines) {
        std::vector<std::string> names;
        // The lines are const here, so nothing is inserted for a missing key: each line must
        // already hold "event".
        for (const ordered_json& line : lines) names.push_back(line["event"].get<std::string>());
        return names;
    }

    fs::path folder;
    std::unique_ptr<Engine::FrameLoop> loop;
};

TEST_F(EventLogTest, EachEventIsOneLineWithTheTimeAndItsParametersInOrder) {
    Sdk::EventLog log(LogPath());
    // Replaces only the "time" text; "uptime" still comes from the engine clock.
    log.SetWallClock([] { return std::string("2027-01-02T10:45:00.000Z"); });
    // At 60 frames a second, 30 frames make the 0.5 s expected as uptime.
    RunFrames(30);
    log.Append("events", "level_start",
               ordered_json{{"level_number", 5}, {"level_name", "Forest"}, {"game_mode", "classic"}});
    log.Append("events", "click_shop");

    std::vector<ordered_json> lines = ReadLines(LogPath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["time"], "2027-01-02T10:45:00.000Z");
    EXPECT_NEAR(lines[0]["uptime"].get<double>(), 0.5, 0.02) << "real seconds since start-up on the virtual clock";
    EXPECT_EQ(lines[0]["sdk"], "events");
    // Comparing the dumped text also checks key order. A sorted JSON object would put "game_mode"
    // first.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"level_number":5,"level_name":"Forest","game_mode":"classic"})");
    EXPECT_TRUE(lines[1]["params"].is_null());

    // The length of a stamp such as 2027-01-02T10:45:00.000Z: 10 for the date, 1 for T, 8 for the
    // time, 4 for the milliseconds and 1 for Z.
    EXPECT_EQ(Sdk::EventLog::UtcNow().size(), 24u) << Sdk::EventLog::UtcNow();
}

TEST_F(EventLogTest, TheLogRotatesAtItsCapAndKeepsOnlyItsOldFiles) {
    constexpr std::uintmax_t kCap = 600;
    Sdk::EventLog log(LogPath(), kCap, 2);
    // The current file and two old ones hold at most 3 * 600 = 1800 bytes, or 9 bytes for each of
    // 200 lines. Real lines are longer, so the oldest events must fall away.
    for (int i = 0; i < 200; ++i) log.Append("events", "event_" + std::to_string(i), ordered_json{{"i", i}});

    EXPECT_TRUE(fs::exists(log.RotatedPath(1)));
    EXPECT_TRUE(fs::exists(log.RotatedPath(2)));
    EXPECT_FALSE(fs::exists(log.RotatedPath(3))) << "only the kept files stay";
    for (const std::string& path : {LogPath(), log.RotatedPath(1), log.RotatedPath(2)})
        EXPECT_LE(fs::file_size(path), kCap) << path;

    // Nothing is lost between files: the newest event closes the current file, and the
    // rotated files continue one another without a gap
    std::vector<std::string> newest = EventNames(ReadLines(LogPath()));
    std::vector<std::string> older = EventNames(ReadLines(log.RotatedPath(1)));
    ASSERT_FALSE(newest.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(newest.back(), "event_199");
    // Cutting the 6 characters of "event_" leaves the number. If the older file ends with
    // event_195, the current one must start with event_196.
    EXPECT_EQ(std::stoi(older.back().substr(6)) + 1, std::stoi(newest.front().substr(6)));

    // A line that could never fit is dropped, not written past the cap
    Engine::LogCapture capture;
    // The text alone is 1200 bytes against a cap of 600, so even an empty file could not take this
    // line.
    log.Append("events", "huge", ordered_json{{"text", std::string(2 * kCap, 'x')}});
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "dropped \"huge\""));
    EXPECT_EQ(EventNames(ReadLines(LogPath())).back(), "event_199");
}

TEST_F(EventLogTest, ATornLastLineFromAKilledRunIsDroppedOnTheNextLaunch) {
    {
        // The inner scope destroys the first log before the file is touched from outside.
        Sdk::EventLog log(LogPath());
        log.Append("events", "level_start", ordered_json{{"level_number", 1}});
    }
    // The temporary stream closes at the end of the statement, so the fragment is on disk before
    // the next log opens the file. It has no newline, and an event appended straight after it
    // would merge with it into one unreadable line.
    std::ofstream(LogPath(), std::ios::binary | std::ios::app) << R"({"time":"2027-01-02T10:45:00.000Z","sdk":"ev)";

    Engine::LogCapture capture;
    Sdk::EventLog nextLaunch(LogPath());
    // Checked before any Append: the repair belongs to opening the log.
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "torn last line"));
    nextLaunch.Append("events", "level_finish", ordered_json{{"result", "game_closed"}});
    EXPECT_EQ(EventNames(ReadLines(LogPath())), (std::vector<std::string>{"level_start", "level_finish"}));

    // A file that is nothing but a torn line ends up empty, then whole again
    std::ofstream(LogPath(), std::ios::binary | std::ios::trunc) << R"({"time":"20)";
    Sdk::EventLog again(LogPath());
    again.Append("social", "init");
    EXPECT_EQ(EventNames(ReadLines(LogPath())), (std::vector<std::string>{"init"}));
}

TEST_F(EventLogTest, TheOfflineAnalyticsSdksWriteWhatTheyReceiveAndNoKey) {
    // Must be written before the SDKs are constructed, since they read their settings from this
    // folder then.
    std::ofstream(folder / Sdk::OfflineSettings::kFileName) << R"({"eventLog": {"maxBytes": 4096, "keptFiles": 1}})";
    Sdk::OfflineSdks sdks(folder.string());
    EXPECT_EQ(sdks.Settings().eventLog.maxBytes, 4096);

    sdks.eventReporting.SetUserProfileId("install-1");
    // Reported before activation, so it is held back: its line is expected after
    // "events/activate".
    sdks.eventReporting.ReportEvent("level_start", std::string(R"({"level_number":1,"game_mode":"classic"})"));
    sdks.eventReporting.Activate({"00000000-aaaa-bbbb-cccc-000000000000", 300, true, false});
    sdks.social.Init([] {});
    RunFrames(1);
    sdks.eventReporting.ReportEvent("click_settings", std::nullopt);
    sdks.eventReporting.SendEventsBuffer();
    sdks.social.ActivateApp();
    sdks.attribution.Init("devkey-secret-0000000000", nullptr);
    Engine::Task<void> start = sdks.attribution.Start("install-1");
    RunFrames(1);
    sdks.attribution.LogAdRevenue({"network-a", "mediation", "USD", 0.25}, {{"placement", "skip_level"}});
    // Collection is still off: dropped
    sdks.analytics.LogEvent("ad_impression", ordered_json{{"value", 0.25}});
    sdks.analytics.SetAnalyticsCollectionEnabled(true);
    sdks.analytics.LogEvent("ad_impression", ordered_json{{"ad_platform", "Mediation"}, {"value", 0.25}});

    std::vector<ordered_json> lines = ReadLines(LogPath());
    std::vector<std::string> seen;
    for (const ordered_json& line : lines)
        seen.push_back(line["sdk"].get<std::string>() + "/" + line["event"].get<std::string>());
    // The order is that of the recorded answers, not of the calls. Attribution's Init leaves no
    // line, and neither does the analytics event logged before collection was enabled.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"events/activate", "events/level_start", "social/init", "events/click_settings",
                                        "events/send_events_buffer", "social/activate_app", "attribution/start",
                                        "attribution/ad_revenue", "analytics/ad_impression"}));
    EXPECT_EQ(lines[1]["params"].dump(), R"({"level_number":1,"game_mode":"classic"})");
    // Two events were reported before the buffer was sent: level_start and click_settings.
    EXPECT_EQ(lines[4]["params"]["events"], 2);
    EXPECT_EQ(lines[7]["params"]["additional"]["placement"], "skip_level");

    std::stringstream whole;
    // Searches the raw text rather than parsed fields, so a key would be found wherever in a line
    // it stood.
    whole << std::ifstream(LogPath()).rdbuf();
    EXPECT_EQ(whole.str().find("00000000-aaaa"), std::string::npos) << "the API key is a secret";
    EXPECT_EQ(whole.str().find("devkey-secret"), std::string::npos) << "the developer key is a secret";
}

TEST_F(EventLogTest, AFailedActivationDropsTheEventsItHeld) {
    Sdk::EventLog log(LogPath());
    Sdk::OfflineEventReportingSdk failing({Sdk::OfflineAnswer::Fail, 0.0f});
    // The SDK is handed a pointer to the log. Declaring the log first makes it outlive the SDK.
    failing.RecordTo(&log);
    failing.ReportEvent("level_start", std::nullopt);
    failing.Activate({});
    // The failed activation is answered in this frame. The event held before it is dropped, and
    // the one reported afterwards is not written either.
    RunFrames(1);
    failing.ReportEvent("level_finish", std::nullopt);
    failing.SendEventsBuffer();
    EXPECT_FALSE(failing.IsActivated());
    // Either no file or an empty one will do. The exists check comes first because file_size
    // throws on a missing file.
    EXPECT_FALSE(fs::exists(LogPath()) && fs::file_size(LogPath()) > 0);
}

}  // namespace
}  // namespace SdkTests
