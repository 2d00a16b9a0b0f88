#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/routine/MainThread.h"
#include "engine/time/Time.h"
#include "sdk/OfflineSdks.h"
#include "tests/support/ScratchFolder.h"

namespace SdkTests {
namespace {

using Sdk::OfflineAnswer;
using Sdk::OfflineBehaviour;

// A virtual-clock frame loop, so main-thread answers arrive frame by frame, and a scratch
// data folder for the settings file and the preferences
class OfflineSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        folder = TestSupport::FreshScratchFolder("slashway-sdk-");
        Engine::Application::SetPersistentDataPath(folder.string());
        loop = std::make_unique<Engine::FrameLoop>();
    }
    void TearDown() override {
        loop.reset();
        Reset();
        std::filesystem::remove_all(folder);
    }
    static void Reset() {
        Engine::MainThread::Reset();
        Engine::Time::Reset();
        Engine::Preferences::ResetForTests();
        Engine::Application::ResetForTests();
    }

    void WriteSettings(const std::string& text) { std::ofstream(folder / Sdk::OfflineSettings::kFileName) << text; }
    void RunSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) loop->RunFrame();
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::FrameLoop> loop;
};

TEST_F(OfflineSdkTest, SettingsComeFromTheDataFolderAndAMissingFileMeansEverythingAnswersAtOnce) {
    Sdk::OfflineSdks defaults(folder.string());
    EXPECT_EQ(defaults.Settings().identity.answer, OfflineAnswer::Ready);
    EXPECT_EQ(defaults.Settings().consent.country, "US");
    EXPECT_EQ(defaults.gameServices.State(), Sdk::ServicesState::Uninitialized) << "until asked to start";
    EXPECT_TRUE(defaults.gameServices.InitializeAsync("production").IsCompleted());
    EXPECT_EQ(defaults.gameServices.State(), Sdk::ServicesState::Initialized);

    WriteSettings(R"({"identity": {"answer": "Slow", "delaySeconds": 5}, "analytics": {"answer": "Fail"}})");
    Sdk::OfflineSdks told(folder.string());
    EXPECT_EQ(told.Settings().identity.answer, OfflineAnswer::Slow);
    EXPECT_EQ(told.Settings().identity.delaySeconds, 5.0f);
    EXPECT_EQ(told.Settings().analytics.answer, OfflineAnswer::Fail);
    EXPECT_EQ(told.Settings().consent.answer, OfflineAnswer::Ready);
}

TEST_F(OfflineSdkTest, TheAdNetworkKnobsComeFromTheSettingsFile) {
    WriteSettings(R"({"adNetwork": {"fillRate": 0.25, "loadLatencySeconds": 2, "failLoads": [1, 4], "failShows": [2],
                                    "videoSeconds": 30, "closeEarlySeconds": 3, "seed": 9, "country": "FR",
                                    "consentDialogState": "Applies"}})");
    Sdk::OfflineSdks told(folder.string());
    const Sdk::OfflineAdNetwork& ads = told.Settings().adNetwork;
    EXPECT_EQ(ads.fillRate, 0.25f);
    EXPECT_EQ(ads.loadLatencySeconds, 2.0f);
    EXPECT_EQ(ads.failLoads, (std::vector<int>{1, 4}));
    EXPECT_EQ(ads.failShows, std::vector<int>{2});
    EXPECT_EQ(ads.videoSeconds, 30.0f);
    EXPECT_EQ(ads.closeEarlySeconds, 3.0f);
    EXPECT_EQ(ads.seed, 9u);
    EXPECT_EQ(ads.consentDialogState, Sdk::ConsentDialogState::Applies);
    EXPECT_EQ(ads.showLatencySeconds, Sdk::OfflineAdNetwork{}.showLatencySeconds);

    told.adMediation.InitializeAsync();
    RunSeconds(0.1);
    EXPECT_EQ(told.adMediation.Configuration().countryCode, "FR");
}

TEST_F(OfflineSdkTest, ProblemsInTheSettingsFileAreNamedAndTheRestStillApplies) {
    WriteSettings(R"({"identiy": {"answer": "Never"}, "social": {"answer": "Later"}, "consent": {"answer": "Never"}})");
    Engine::LogCapture log;
    Sdk::OfflineSettings settings = Sdk::OfflineSettings::Load((folder / Sdk::OfflineSettings::kFileName).string());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "identiy"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "unknown value \"Later\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, Sdk::OfflineSettings::kFileName));
    EXPECT_EQ(settings.consent.answer, OfflineAnswer::Never);
    EXPECT_EQ(settings.identity.answer, OfflineAnswer::Ready);

    WriteSettings("{ not json");
    log.Clear();
    settings = Sdk::OfflineSettings::Load((folder / Sdk::OfflineSettings::kFileName).string());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "not valid JSON"));
    EXPECT_EQ(settings.consent.answer, OfflineAnswer::Ready);

    WriteSettings("{\"consent\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    log.Clear();
    settings = Sdk::OfflineSettings::Load((folder / Sdk::OfflineSettings::kFileName).string());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "nested deeper than 128 levels"));
    EXPECT_EQ(settings.consent.answer, OfflineAnswer::Ready);
}

// When each kind of answer arrives, on an asynchronous SDK
struct TimingCase {
    const char* name;
    OfflineBehaviour behaviour;
    bool answeredAfterAFrame;
    bool answeredAfterTenSeconds;
    bool succeeded;
};

class AnswerTimingTest : public OfflineSdkTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AnswerTimingTest, AdMediationStartsWhenItsBehaviourSays) {
    const TimingCase& c = GetParam();
    Sdk::OfflineAdMediationSdk ads(c.behaviour);
    Engine::Task<void> start = ads.InitializeAsync();
    EXPECT_FALSE(start.IsCompleted()) << "answers come on the main thread, never inside the call";
    RunSeconds(1.0 / 60.0);
    EXPECT_EQ(start.IsCompleted(), c.answeredAfterAFrame);
    RunSeconds(10.0);
    EXPECT_EQ(start.IsCompleted(), c.answeredAfterTenSeconds);
    EXPECT_EQ(ads.IsInitialized(), c.answeredAfterTenSeconds && c.succeeded);
    // EXPECT_EQ expands to an if/else of its own, so the braces keep the else where it belongs
    if (start.IsCompleted()) {
        EXPECT_EQ(start.IsFaulted(), !c.succeeded);
    }
}

const TimingCase kTimingCases[] = {
    {"Ready", {OfflineAnswer::Ready, 0.0f}, true, true, true},
    {"Fail", {OfflineAnswer::Fail, 0.0f}, true, true, false},
    {"Slow", {OfflineAnswer::Slow, 3.0f}, false, true, true},
    {"Never", {OfflineAnswer::Never, 0.0f}, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTimingTest, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineSdkTest, ASlowAnswerWaitsForItsDelayInRealTimeNotGameTime) {
    Sdk::OfflineAttributionSdk attribution({OfflineAnswer::Slow, 2.0f});
    Engine::Task<void> start = attribution.Start("install-1");
    Engine::Time::SetTimeScale(0.0f);
    RunSeconds(1.9);
    EXPECT_FALSE(start.IsCompleted());
    RunSeconds(0.2);
    EXPECT_TRUE(start.IsCompleted());
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_EQ(attribution.CustomerUserId(), "install-1");
}

TEST_F(OfflineSdkTest, AnAnswerStillPendingWhenItsSdkGoesIsDropped) {
    bool called = false;
    {
        Sdk::OfflineSocialSdk social({OfflineAnswer::Slow, 1.0f});
        social.Init([&called] { called = true; });
    }
    RunSeconds(2.0);
    EXPECT_FALSE(called);
}

TEST_F(OfflineSdkTest, TheIdentityPluginKeepsItsIdAcrossLaunchesAndAnswersEveryCallAsTold) {
    std::string first, error;
    {
        Sdk::OfflineAppIdProvider plugin;
        plugin.GetAppId([&first](const std::string& id) { first = id; }, {});
        EXPECT_TRUE(first.empty()) << "the answer comes on the main thread's next drain";
        RunSeconds(1.0 / 60.0);
        EXPECT_EQ(first.size(), 32u);
    }
    Engine::Preferences::ResetForTests();
    Sdk::OfflineAppIdProvider nextLaunch;
    std::string second;
    nextLaunch.GetAppId([&second](const std::string& id) { second = id; }, {});
    RunSeconds(1.0 / 60.0);
    EXPECT_EQ(second, first);

    Sdk::OfflineAppIdProvider failing({OfflineAnswer::Fail, 0.0f});
    failing.GetAppId({}, [&error](const std::string& text) { error = text; });
    RunSeconds(1.0 / 60.0);
    EXPECT_EQ(error, Sdk::OfflineAppIdProvider::kFailureText);

    Sdk::OfflineAppIdProvider silent({OfflineAnswer::Never, 0.0f});
    bool answered = false;
    for (int call = 0; call < 3; ++call)
        silent.GetAppId([&answered](const std::string&) { answered = true; },
                        [&answered](const std::string&) { answered = true; });
    RunSeconds(60.0);
    EXPECT_FALSE(answered);
    EXPECT_EQ(silent.Calls(), 3);
}

TEST_F(OfflineSdkTest, ConsentAndServicesFollowTheirBehaviour) {
    Sdk::OfflineCmpSdk slowCmp({OfflineAnswer::Slow, 1.0f, "de", "by"});
    std::optional<Sdk::CmpReadyStatus> status;
    slowCmp.Initialize([&status](const Sdk::CmpReadyStatus& s) { status = s; }, {});
    RunSeconds(0.9);
    EXPECT_FALSE(status);
    EXPECT_FALSE(slowCmp.IsInitialized());
    RunSeconds(0.2);
    ASSERT_TRUE(status);
    EXPECT_TRUE(slowCmp.IsInitialized());
    EXPECT_EQ(status->location.countryCode, "DE");
    EXPECT_EQ(status->location.regionCode, "BY");
    EXPECT_TRUE(status->bannerRequired);
    EXPECT_TRUE(status->shouldCollectConsent) << "nothing answered yet";
    EXPECT_EQ(status->consents.size(), Sdk::OfflineCmpSdk::Services().size());

    Sdk::OfflineCmpSdk refusedCmp({OfflineAnswer::Fail, 0.0f, "US", ""});
    std::string error;
    refusedCmp.Initialize([](const Sdk::CmpReadyStatus&) { FAIL() << "a failing SDK is never ready"; },
                          [&error](const std::string& e) { error = e; });
    RunSeconds(1.0 / 60.0);
    EXPECT_EQ(error, Sdk::OfflineCmpSdk::kErrorText);
    EXPECT_FALSE(refusedCmp.IsInitialized());

    Sdk::OfflineGameServices failing({OfflineAnswer::Fail, 0.0f});
    Engine::Task<void> start = failing.InitializeAsync("production");
    EXPECT_EQ(failing.State(), Sdk::ServicesState::Initializing);
    RunSeconds(1.0 / 60.0);
    EXPECT_EQ(failing.State(), Sdk::ServicesState::Uninitialized);
    EXPECT_TRUE(start.IsFaulted());
}

TEST_F(OfflineSdkTest, EveryFailureIsLogged) {
    Engine::LogCapture log;
    Sdk::OfflineGameServices services({OfflineAnswer::Fail, 0.0f});
    services.InitializeAsync("production");
    Sdk::OfflineSocialSdk social({OfflineAnswer::Fail, 0.0f});
    social.Init({});
    RunSeconds(1.0 / 60.0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Online services: initialisation failed"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Social SDK: initialisation failed"));
}

TEST_F(OfflineSdkTest, TheAnalyticsCheckHandsOutTheAppOnlyWhenAvailable) {
    for (OfflineAnswer answer : {OfflineAnswer::Ready, OfflineAnswer::Fail}) {
        Sdk::OfflineAnalyticsSdk analytics({answer, 0.0f});
        Engine::Task<Sdk::DependencyStatus> check = analytics.CheckAndFixDependenciesAsync();
        RunSeconds(1.0 / 60.0);
        ASSERT_TRUE(check.IsCompleted());
        bool available = answer == OfflineAnswer::Ready;
        EXPECT_EQ(check.Result() == Sdk::DependencyStatus::Available, available);
        EXPECT_EQ(analytics.DefaultApp() != nullptr, available);
    }
}

}  // namespace
}  // namespace SdkTests
