/*
 * Drives the analytics manager through whole frames and compares the event names and JSON it hands
 * to a recording SDK. Direct calls and delivered events put reports in a queue, which stays closed
 * until the social SDK has answered; a frame after that empties it and adds one upload marker.
 * Level, skin, ad and progress values come from a fake context that the tests change directly,
 * while the counters live in a real save. A test therefore starts the social SDK, acts, runs a
 * frame and then reads the record. The last tests cover the click tracker and the start of the
 * reporting and attribution SDKs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/config/SkinData.h"
#include "core/config/SkinsDataConfig.h"
#include "core/events/AdEvents.h"
#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/events/UIEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
// Button.h leaves Graphic incomplete
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "sdk/IEventReportingSdk.h"
#include "sdk/OfflineAttributionSdk.h"
#include "sdk/OfflineEventReportingSdk.h"
#include "sdk/OfflineSocialSdk.h"
#include "services/AppMetricaActivator.h"
#include "services/AppsFlyerObjectScript.h"
#include "services/ButtonClickTracker.h"
#include "services/FacebookManager.h"
#include "services/IAnalyticsContext.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace ServicesTests {
namespace {

using namespace BaseEvents;
using Helpers::AdEventAction;
using Helpers::AdEventResult;
using Helpers::AdEventType;
using Helpers::FacebookManager;

// What the event-reporting SDK was handed, in order; "#upload" marks a buffer upload
class RecordingEventReporting : public Sdk::IEventReportingSdk {
public:
    void SetUserProfileId(const std::string& id) override { userProfileId = id; }
    void Activate(const Sdk::EventReportingConfig& c) override { config = c; }
    bool IsActivated() const override { return true; }
    // Parameters that were left out are stored as the text "null", which still parses as JSON, so
    // Params can read such an entry too.
    void ReportEvent(const std::string& name, const std::optional<std::string>& json) override {
        reported.push_back({name, json.value_or("null")});
    }
    // The marker shares the list with the events, so its position shows what was reported before
    // the upload. It also counts in the list's size.
    void SendEventsBuffer() override { reported.push_back({"#upload", ""}); }

    std::vector<std::pair<std::string, std::string>> reported;
    std::string userProfileId;
    Sdk::EventReportingConfig config;
};

// Answers the manager's questions from public fields, so a test can change the level, the progress
// or an ad's readiness between two calls. The level and skin lookups return nullptr outside their
// lists. The pointers they do return point into the vectors, so the vectors must not be resized
// while one is in use.
class FakeContext : public Helpers::IAnalyticsContext {
public:
    Game::Managers::SaveDataManager* AnalyticsSaveData() const override { return save; }
    int AnalyticsLevelIndex() const override { return levelIndex; }
    int AnalyticsLevelsCount() const override { return int(levels.size()); }
    const Data::Serializables::LevelData* AnalyticsLevel(int i) const override {
        return i >= 0 && i < int(levels.size()) ? &levels[size_t(i)] : nullptr;
    }
    const Data::Serializables::SkinData* AnalyticsSkin(int i) const override {
        return i >= 0 && i < int(skins.size()) ? &skins[size_t(i)] : nullptr;
    }
    std::optional<float> AnalyticsPlayerProgress() const override { return progress; }
    // Id 1 is the rewarded ad; any other id gets the interstitial's flag.
    bool AnalyticsIsAdReady(int adId) const override { return adId == 1 ? rewardedReady : interstitialReady; }
    bool AnalyticsSocialStarted() const override { return socialStarted; }

    Game::Managers::SaveDataManager* save = nullptr;
    int levelIndex = 0;
    std::vector<Data::Serializables::LevelData> levels;
    std::vector<Data::Serializables::SkinData> skins;
    // An empty optional means there is no progress to read, which differs from 0.0f, a reading of
    // nought percent. The focus-loss test depends on that difference.
    std::optional<float> progress = 0.0f;
    bool rewardedReady = false;
    bool interstitialReady = false;
    bool socialStarted = false;
};

// The manager on an object of its own, with the offline social SDK, a recording
// event-reporting SDK, a save file in a scratch folder and a 30-level list
class FacebookManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        folder = TestSupport::FreshScratchFolder("slashway-analytics-");
        // The path has to be set before the save manager is created and loaded below, so that its
        // file lives in the scratch folder that TearDown deletes.
        Engine::Application::SetPersistentDataPath(folder.string());
        skinsConfig.Init();
        save = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skinsConfig);
        save->Create();
        save->Load();
        context.save = save.get();
        // Index 4 is the odd one out: it gets 1 where the others get -1, and its i % 3 is 1. The
        // level_start test reads that level back as type "boss" and difficulty "normal".
        for (int i = 0; i < 30; ++i)
            context.levels.emplace_back("Level" + std::to_string(i + 1), i == 4 ? 1 : -1, i % 3);
        Data::Serializables::SkinData trail, sword;
        trail.m_category = 0;
        trail.m_name = "Rainbow";
        sword.m_category = 1;
        sword.m_name = "Katana";
        // The positions matter: the skin test unlocks 0 and 1 and expects the trail and the sword
        // in that order.
        context.skins = {trail, sword};
        loop = std::make_unique<Engine::FrameLoop>();
        manager = CreateManager();
    }
    void TearDown() override {
        loop.reset();
        TestSupport::ResetGameState();
        std::filesystem::remove_all(folder);
    }

    // Both SDKs and the context are assigned before a test calls Setup. The game object owns the
    // component, so the returned pointer is borrowed, and a test that destroys the object must
    // replace it.
    FacebookManager* CreateManager() {
        FacebookManager* created = Engine::GameObject::Create("GameManager")->AddComponent<FacebookManager>();
        created->socialSdk = &social;
        created->eventReportingSdk = &reporting;
        created->SetContext(&context);
        return created;
    }
    // Starts the social SDK and runs the frame its answer arrives on and the one after
    void InitializeSocial() {
        manager->Setup();
        RunFrames(2);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) loop->RunFrame();
    }
    // Processes the event queue right away instead of waiting for a frame, so the manager has
    // handled the event on return. The reports it makes from it still wait in the manager's own
    // queue until RunFrames.
    void Deliver(std::unique_ptr<BaseEvent> event) {
        Helpers::EventManager::QueueEvent(std::move(event));
        Helpers::EventManager::Process(1.0f);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, json] : reporting.reported) names.push_back(name);
        return names;
    }
    // The parameters of the n-th reported event called `name`
    nlohmann::ordered_json Params(const std::string& name, int n = 0) const {
        for (const auto& [reportedName, json] : reporting.reported)
            if (reportedName == name && n-- == 0) return nlohmann::ordered_json::parse(json);
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }

    std::filesystem::path folder;
    Data::Configs::GameConfig gameConfig;
    Data::Configs::SkinsDataConfig skinsConfig;
    // Built from the two configs above, so it is declared after them and destroyed before them.
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    FakeContext context;
    Sdk::OfflineSocialSdk social;
    RecordingEventReporting reporting;
    std::unique_ptr<Engine::FrameLoop> loop;
    FacebookManager* manager = nullptr;
};

TEST_F(FacebookManagerTest, EventsWaitForTheSocialSdkAndArriveInOrderWithOneBufferUpload) {
    // Logged before Setup, these two must survive three frames in the queue and come out in the
    // order they went in.
    manager->LogAppEvent("click_shop");
    manager->LogAppEvent("click_settings", {{"from", "lobby"}});
    RunFrames(3);
    EXPECT_TRUE(reporting.reported.empty()) << "nothing before the social SDK is initialised";

    Engine::LogCapture log;
    InitializeSocial();
    EXPECT_TRUE(log.Contains("[SDK] Facebook::Init()"));
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(social.ActivationCount(), 1);
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(Names(), (std::vector<std::string>{"click_shop", "click_settings", "#upload"}));
    EXPECT_EQ(reporting.reported[0].second, "null") << "no map is reported as null text";
    EXPECT_EQ(reporting.reported[1].second, R"({"from":"lobby"})");

    RunFrames(2);
    EXPECT_EQ(reporting.reported.size(), 3u) << "no upload for a frame without events";

    // With the SDK already started, another Setup leads straight to an activation. The first came
    // with the initialisation, this is the second.
    manager->Setup();
    EXPECT_TRUE(log.Contains("[SDK] Facebook::Activate()"));
    EXPECT_EQ(social.ActivationCount(), 2);
}

TEST_F(FacebookManagerTest, ASocialSdkThatNeverAnswersKeepsEverythingQueuedAndAFailedOneReleasesIt) {
    // Two ways of not succeeding are told apart. Without an answer the queue stays shut, here for
    // 2 + 60 frames with one event in it. A failure counts as an answer and lets that same event
    // through.
    Sdk::OfflineSocialSdk silent({Sdk::OfflineAnswer::Never, 0.0f});
    manager->socialSdk = &silent;
    manager->LogAppEvent("click_shop");
    InitializeSocial();
    RunFrames(60);
    EXPECT_TRUE(reporting.reported.empty());
    EXPECT_EQ(manager->QueuedCount(), 1u);

    Sdk::OfflineSocialSdk failing({Sdk::OfflineAnswer::Fail, 0.0f});
    // The new SDK has to be in place before InitializeSocial calls Setup again.
    manager->socialSdk = &failing;
    InitializeSocial();
    EXPECT_EQ(Names(), (std::vector<std::string>{"click_shop", "#upload"}));
    EXPECT_EQ(failing.ActivationCount(), 0) << "a social SDK that failed to start is not activated";
}

// Level number and loop from the index, the list length and the saved loop counter
struct LevelNumberCase {
    int levelIndex;
    int levelLoop;
    int levelNumber;
    int reportedLoop;
};

class LevelNumberTest : public FacebookManagerTest, public ::testing::WithParamInterface<LevelNumberCase> {};

TEST_P(LevelNumberTest, LevelStartReportsTheNumberAcrossLoops) {
    const LevelNumberCase& c = GetParam();
    save->Data().m_levelLoop = c.levelLoop;
    context.levelIndex = c.levelIndex;
    InitializeSocial();
    manager->OnGameplayStart();
    RunFrames(1);
    nlohmann::ordered_json params = Params("level_start");
    EXPECT_EQ(params["level_number"], c.levelNumber);
    EXPECT_EQ(params["level_loop"], c.reportedLoop);
}

// With 30 levels the number is index + 1 + 30 * saved loops: index 4 gives 5 in the first loop and
// 4 + 1 + 30 = 35 after one loop. The reported loop is the saved counter plus one, so it starts at
// 1.
INSTANTIATE_TEST_SUITE_P(Loops, LevelNumberTest,
                         ::testing::Values(LevelNumberCase{4, 0, 5, 1}, LevelNumberCase{4, 1, 35, 2},
                                           LevelNumberCase{0, 0, 1, 1}));

TEST_F(FacebookManagerTest, LevelStartCarriesTheLevelInformationInOrderAndCountsInTheSave) {
    context.levelIndex = 4;
    InitializeSocial();
    manager->OnGameplayStart();
    RunFrames(1);
    // The whole text is compared, so a moved, renamed or added key fails as well. The report says
    // level 5 while the save below keeps the index, 4.
    EXPECT_EQ(Params("level_start").dump(),
              R"({"level_number":5,"level_name":"Level5","level_count":1,"level_diff":"normal","level_loop":1,)"
              R"("level_random":false,"level_type":"boss","game_mode":"classic"})");
    EXPECT_EQ(save->Data().m_gameplayStartCount, 1);
    EXPECT_EQ(save->Data().m_lastStartedLevelIndex, 4);
    EXPECT_EQ(save->Data().levelStartCounter, 1);

    // "level_count" is never 0, even from a save that counted nothing
    save->Data().m_gameplayStartCount = -1;
    // A finish report carries "level_count" too, so a restart is enough to read the floor: -1 in
    // the save comes out as 1.
    manager->OnLevelRestart(4);
    RunFrames(1);
    EXPECT_EQ(Params("level_finish")["level_count"], 1);
}

TEST_F(FacebookManagerTest, LevelFinishTruncatesTheTimeAndRoundsTheProgressUp) {
    context.levelIndex = 2;
    InitializeSocial();
    manager->OnGameplayStart();
    // int(12.9 * 60) - 1 is 773 frames, about 12.88 seconds at 60 frames a second. Truncation
    // makes that 12, where rounding to the nearest would give 13.
    RunFrames(int(12.9 * 60) - 1);
    // 42.1 percent is reported as 43; rounding to the nearest would give 42.
    context.progress = 0.421f;
    manager->OnLevelCompleted(LevelCompletedEvent(2));
    RunFrames(1);
    nlohmann::ordered_json win = Params("level_finish");
    EXPECT_EQ(win["result"], "win");
    EXPECT_EQ(win["time"], 12);
    EXPECT_EQ(win["progress"], 43);
    EXPECT_EQ(win["continue"], 0);
    EXPECT_EQ(win["level_number"], 3);
    std::vector<std::string> keys;
    for (const auto& [key, value] : win.items()) keys.push_back(key);
    // The result fields come ahead of the level information, which begins with "level_number" as
    // the fifth key.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
              (std::vector<std::string>{"result", "time", "progress", "continue", "level_number"}));
    EXPECT_EQ(save->Data().levelFinishCounter, 1);

    // Whole percents stay as they are, though their floats lie a hair above or below them
    for (float progress : {0.43f, 0.57f, 1.0f, 0.0f, 0.3f, 0.4201f}) {
        context.progress = progress;
        manager->OnLevelRestart(2);
    }
    RunFrames(1);
    // Index 0 is the win above, so the six restarts are 1 to 6 in the order of the list. 0.43f
    // lies slightly above 0.43 and 0.57f slightly below 0.57, so a bare round-up risks 44 and a
    // bare truncation 56. 0.4201f is a real fraction of a percent and still goes up to 43.
    EXPECT_EQ(Params("level_finish", 1)["progress"], 43);
    EXPECT_EQ(Params("level_finish", 2)["progress"], 57);
    EXPECT_EQ(Params("level_finish", 3)["progress"], 100);
    EXPECT_EQ(Params("level_finish", 4)["progress"], 0);
    EXPECT_EQ(Params("level_finish", 4)["result"], "leave");
    EXPECT_EQ(Params("level_finish", 5)["progress"], 30);
    EXPECT_EQ(Params("level_finish", 6)["progress"], 43);
}

TEST_F(FacebookManagerTest, RetryOnTheLoseScreenReportsALoseForTheCurrentLevel) {
    context.levelIndex = 7;
    InitializeSocial();
    manager->OnGameplayStart();
    // The event is built without a level, so the manager has to supply it: index 7, reported as 8.
    Deliver(std::make_unique<LoseScreenRetryEvent>());
    RunFrames(1);
    EXPECT_EQ(Params("level_finish")["result"], "lose");
    EXPECT_EQ(Params("level_finish")["level_number"], 8);
}

TEST_F(FacebookManagerTest, ARunKilledInALevelReportsGameClosedOnTheNextLaunchWithTheSavedValues) {
    context.levelIndex = 3;
    InitializeSocial();
    manager->OnGameplayStart();
    RunFrames(600);
    context.progress = 0.25f;
    // A mobile run may be killed once it has lost focus, so time and progress are saved at this
    // point: 600 frames at 60 a second are 10 seconds.
    Engine::Application::SetFocused(false);
    EXPECT_NEAR(save->Data().timeSpentToLevelFinishOnGameClose, 10.0f, 0.05f);
    EXPECT_FLOAT_EQ(save->Data().progressToLevelFinishOnGameClose, 0.25f);
    // Quitting saves the values again, for a desktop run that never lost focus
    RunFrames(30);
    context.progress = 0.3f;
    Engine::Application::NotifyQuitting();
    EXPECT_NEAR(save->Data().timeSpentToLevelFinishOnGameClose, 10.5f, 0.05f);

    // The run ends here; the next launch reads the save file back and finds more starts than
    // finishes
    Engine::Object::Destroy(manager->GetGameObject());
    RunFrames(1);
    context.save = nullptr;
    save.reset();
    Game::Managers::SaveDataManager nextSave(gameConfig, skinsConfig);
    nextSave.Create();
    nextSave.Load();
    // More starts than finishes is the mark of a run that ended inside a level. Without it the
    // rest of the test would prove nothing, hence the ASSERT.
    ASSERT_LT(nextSave.Data().levelFinishCounter, nextSave.Data().levelStartCounter);
    reporting.reported.clear();
    context.save = &nextSave;
    Sdk::OfflineSocialSdk nextSocial;
    manager = CreateManager();
    manager->socialSdk = &nextSocial;
    // Sent before the new social SDK has started, so this report waits in the queue until
    // InitializeSocial.
    manager->SendLevelFinishGameClosed(3);
    InitializeSocial();
    nlohmann::ordered_json closed = Params("level_finish");
    EXPECT_EQ(closed["result"], "game_closed");
    // These values come from the quit, not from the earlier focus loss: 10.5 seconds truncated to
    // 10, and 0.3 as 30 percent where the focus loss had saved 0.25.
    EXPECT_EQ(closed["time"], 10);
    EXPECT_EQ(closed["progress"], 30);
    EXPECT_EQ(closed["level_number"], 4);
    // The report also counts as the missing finish, so the counters are level again and the mark
    // of an interrupted run is gone.
    EXPECT_EQ(nextSave.Data().levelFinishCounter, nextSave.Data().levelStartCounter);
}

TEST_F(FacebookManagerTest, FocusLossWithoutALevelAndPlayerSavesNothingAndAResumeActivatesAgain) {
    InitializeSocial();
    context.progress = std::nullopt;
    // Planted so that a write would show: saving the level time now would replace the 3.
    save->Data().timeSpentToLevelFinishOnGameClose = 3.0f;
    Engine::Application::SetFocused(false);
    EXPECT_EQ(save->Data().timeSpentToLevelFinishOnGameClose, 3.0f);

    context.socialStarted = true;
    // The initialisation activated once, and regaining focus adds the second activation.
    Engine::Application::SetFocused(true);
    EXPECT_EQ(social.ActivationCount(), 2);
}

TEST_F(FacebookManagerTest, AnAdShowReportsAvailableThenStartedAndItsCloseWatchWithLevelInformation) {
    context.levelIndex = 5;
    context.rewardedReady = true;
    InitializeSocial();
    // One start event yields two reports, available and started. The close is sent by hand right
    // after it and keeps its place behind them.
    Deliver(std::make_unique<AppLovinStartShowAdEvent>(1, true, "skip_level"));
    manager->SendAdEvent(AdEventType::Rewarded, AdEventAction::Closed, AdEventResult::Watched, "skip_level");
    RunFrames(1);
    ASSERT_EQ(Names(),
              (std::vector<std::string>{"video_ads_available", "video_ads_started", "video_ads_watch", "#upload"}));
    EXPECT_EQ(Params("video_ads_available").dump(),
              R"({"placement":"skip_level","connection":true,"ad_type":"rewarded","result":"success"})");
    EXPECT_EQ(Params("video_ads_started")["result"], "start");
    nlohmann::ordered_json watch = Params("video_ads_watch");
    EXPECT_EQ(watch["result"], "watched");
    EXPECT_EQ(watch["level_number"], 6) << "the current level while no level was started";
}

TEST_F(FacebookManagerTest, AdEventsFollowTheirActionAndReadinessAndBannersAreDropped) {
    context.rewardedReady = true;
    save->Data().m_lastStartedLevelIndex = 9;
    context.levelIndex = 2;
    InitializeSocial();
    // The trailing false marks a refused request, and it wins over rewardedReady, which is true
    // here. The next call leaves it out and ends as not available because interstitialReady is
    // false.
    manager->SendAdEvent(AdEventType::Rewarded, AdEventAction::Clicked, AdEventResult::None, "chest", false);
    manager->SendAdEvent(AdEventType::Interstitial, AdEventAction::Clicked, AdEventResult::None, "level_end");
    manager->SendAdEvent(AdEventType::Interstitial, AdEventAction::FailedToShow, AdEventResult::None, "level_end");
    manager->SendAdEvent(AdEventType::Interstitial, AdEventAction::Closed, AdEventResult::Canceled, "level_end");
    manager->SendAdEvent(AdEventType::Banner, AdEventAction::Shown, AdEventResult::None, "banner");
    Deliver(std::make_unique<AppLovinBannerAdEvent>());
    RunFrames(1);
    EXPECT_EQ(Params("video_ads_available", 0)["result"], "not_available") << "a refused request, ad loaded or not";
    EXPECT_EQ(Params("video_ads_available", 1)["result"], "not_available");
    EXPECT_EQ(Params("video_ads_available", 1)["ad_type"], "interstitial");
    EXPECT_EQ(Params("video_ads_started")["result"], "fail");
    EXPECT_EQ(Params("video_ads_watch")["result"], "canceled");
    // The save's index 9 is used ahead of the context's 2, so the number is 9 + 1 = 10 and not 3.
    EXPECT_EQ(Params("video_ads_watch")["level_number"], 10) << "the last started level";
    // Two available, one started, one watch and the upload marker make 5, so neither banner call
    // left an entry.
    EXPECT_EQ(reporting.reported.size(), 5u) << "banners report nothing";
}

TEST_F(FacebookManagerTest, SkinUnlocksAndRatingsReportTheirParameters) {
    InitializeSocial();
    Deliver(std::make_unique<SkinUnlockedEvent>(0, "chest"));
    Deliver(std::make_unique<SkinUnlockedEvent>(1, "shop"));
    Deliver(std::make_unique<Event_ReviewPrompt>(4));
    // A rating of 0 is reported like the 4 before it and not taken for a missing value.
    Deliver(std::make_unique<Event_ReviewPrompt>(0));
    RunFrames(1);
    EXPECT_EQ(Params("skin_unlock", 0).dump(), R"({"skin_type":"trail","skin_name":"Rainbow","unlock_type":"chest"})");
    EXPECT_EQ(Params("skin_unlock", 1).dump(), R"({"skin_type":"sword","skin_name":"Katana","unlock_type":"shop"})");
    EXPECT_EQ(Params("rate_us", 0).dump(), R"({"show_reason":"new_player","rate_result":4})");
    EXPECT_EQ(Params("rate_us", 1)["rate_result"], 0);
}

TEST_F(FacebookManagerTest, ATrackedButtonReportsItsEventOnEveryClickAndNothingOnceGone) {
    InitializeSocial();
    Engine::GameObject* object = Engine::GameObject::Create("ShopButton");
    auto* button = object->AddComponent<Engine::Button>();
    auto* tracker = object->AddComponent<Helpers::ButtonClickTracker>();
    EXPECT_EQ(tracker->m_eventName, "click_unknown");
    tracker->m_eventName = "click_shop";
    // The frame between adding the tracker and clicking gives it the chance to attach itself to
    // the button.
    RunFrames(1);
    button->OnClick().Invoke();
    button->OnClick().Invoke();
    RunFrames(1);
    // Two clicks within one frame stay two events and share one upload.
    EXPECT_EQ(Names(), (std::vector<std::string>{"click_shop", "click_shop", "#upload"}));

    // Just the tracker is destroyed. The button lives on, so a listener left behind would be
    // called for an object that is gone.
    Engine::Object::Destroy(tracker);
    RunFrames(1);
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
}

TEST_F(FacebookManagerTest, ActivationAndAttributionStartAsTheBootAsks) {
    // Configure comes first, because Activate takes just the user id and relies on the SDK and key
    // given here.
    Helpers::AppMetricaActivator::Configure(&reporting, "key-from-settings");
    Helpers::AppMetricaActivator::Activate("install-7");
    EXPECT_EQ(reporting.userProfileId, "install-7");
    EXPECT_EQ(reporting.config.apiKey, "key-from-settings");
    EXPECT_EQ(reporting.config.sessionTimeoutSeconds, 300);
    EXPECT_EQ(reporting.config.logs, Engine::Application::IsDevelopmentBuild());
    EXPECT_FALSE(reporting.config.firstActivationAsUpdate);
    // The activation reports no event of its own; the single entry is a buffer upload. The manager
    // shares this recorder but stays silent, as its Setup was not called.
    EXPECT_EQ(Names(), (std::vector<std::string>{"#upload"}));

    Sdk::OfflineAttributionSdk attribution;
    auto* appsFlyer = Engine::GameObject::Create("Attribution")->AddComponent<Helpers::AppsFlyerObjectScript>();
    appsFlyer->attributionSdk = &attribution;
    appsFlyer->devKeyAndroid = "dev-key";
    appsFlyer->getConversionData = true;
    // Opened before Create, so that it catches the create messages counted below as well as the
    // conversion data, which has come by the end of the frame.
    Engine::LogCapture log;
    appsFlyer->Create("install-7");
    // The second call must change nothing: a single create is logged and the user id stays
    // "install-7".
    appsFlyer->Create("install-8");
    RunFrames(1);
    int creates = 0;
    for (const Engine::LogRecord& record : log.Records()) creates += record.message == "[SDK] AppsFlyer::Create()";
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(attribution.IsDebug(), Engine::Application::IsDevelopmentBuild());
    EXPECT_TRUE(attribution.HasDevKey());
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_EQ(attribution.CustomerUserId(), "install-7");
    EXPECT_TRUE(log.Contains("conversion data")) << "the listener only logs what it receives";
}

}  // namespace
}  // namespace ServicesTests
