/*
 * Runs the ad manager against an offline mediation SDK and checks its states, the events it raises
 * and the revenue it reports. Start wires the two together; after that loads, displays and closes
 * move on as the test runs frames, with the SDK told which loads or shows fail. A recorder turns
 * the ad events into short text lines, so a test can compare a whole sequence at once. The later
 * tests put the ad watchers, the pacing and the level start interstitial on top of the same
 * manager and follow a show up to the callbacks and analytics.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/events/AdEvents.h"
#include "core/save/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "sdk/IAnalyticsSdk.h"
#include "sdk/IAttributionSdk.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "services/IAnalyticsManager.h"
#include "services/IFirebase.h"
#include "services/ads/AdTimeManager.h"
#include "services/ads/AdWatcher.h"
#include "services/ads/AppLovinManager.h"
#include "services/ads/GameInterstitial.h"
#include "tests/support/GameReset.h"

namespace ServicesTests {
namespace {

using Data::Enums::AppLovinError;
using Data::Enums::AppLovinState;
using Data::Enums::BannerAdPosition;
using Helpers::AppLovinManager;

// The recorded event lines write these ids as 0 for the interstitial and 1 for the rewarded video.
constexpr int kInter = AppLovinManager::kInterstitialAdId;
constexpr int kRewarded = AppLovinManager::kRewardedAdId;

struct Firebase : Helpers::IFirebase {
    Sdk::AnalyticsApp* FirebaseApp() const override { return app; }
    // Null means the analytics SDK is not ready. Revenue reports stay queued until a test points
    // this at an app.
    Sdk::AnalyticsApp* app = nullptr;
};

// The ad events as short lines, in the order raised
struct AdEvents : Helpers::IEventListener {
    // Only the ids listed here are recorded. A new ad event needs an entry here and a case in
    // OnEvent before it can show up in the lines.
    AdEvents() {
        for (uint32_t id : {BaseEvents::AppLovinStartShowAdEvent::ID, BaseEvents::AppLovinUnrewardedAdShownEvent::ID,
                            BaseEvents::AppLovinRewardedAdShownEvent::ID, BaseEvents::AppLovinClosedAdEvent::ID,
                            BaseEvents::AppLovinInfoEvent::ID, BaseEvents::AppLovinBannerAdEvent::ID,
                            BaseEvents::AppLovinInitEvent::ID})
            Helpers::EventManager::AddListener(this, id);
    }
    void OnEvent(const BaseEvents::BaseEvent& e) override {
        using namespace BaseEvents;
        switch (e.id) {
            case AppLovinStartShowAdEvent::ID: {
                auto& s = static_cast<const AppLovinStartShowAdEvent&>(e);
                lines.push_back("start " + std::to_string(s.adId) + " " + s.placementName);
                break;
            }
            // The shown events have one id per kind of ad, so the ad number is written by hand to
            // match the other lines.
            case AppLovinUnrewardedAdShownEvent::ID: lines.push_back("shown 0"); break;
            case AppLovinRewardedAdShownEvent::ID: lines.push_back("shown 1"); break;
            case AppLovinClosedAdEvent::ID: {
                auto& c = static_cast<const AppLovinClosedAdEvent&>(e);
                lines.push_back("closed " + std::to_string(c.adId) + (c.resultWatched ? " watched" : " unwatched") +
                                (c.resultClicked ? " clicked" : ""));
                break;
            }
            case AppLovinInfoEvent::ID: {
                auto& i = static_cast<const AppLovinInfoEvent&>(e);
                // Any error other than FailedToLoadAd is written as a failed show.
                lines.push_back(std::string(i.error == AppLovinError::FailedToLoadAd ? "load failed "
                                                                                     : "show failed ") +
                                std::to_string(i.adId));
                break;
            }
            case AppLovinBannerAdEvent::ID: lines.push_back("banner"); break;
            case AppLovinInitEvent::ID: lines.push_back("init"); break;
        }
    }
    std::vector<std::string> lines;
};

// What the paid impressions told the attribution and analytics SDKs
struct RevenueSdks : Sdk::IAttributionSdk, Sdk::IAnalyticsSdk {
    void SetIsDebug(bool) override {}
    void Init(const std::string&, Sdk::IAttributionConversionListener*) override {}
    Engine::Task<void> Start(const std::string&) override { co_return; }
    bool IsStarted() const override { return true; }
    const std::string& CustomerUserId() const override { return id; }
    // Both lists grow in the same call, so an index in one belongs to the same impression in the
    // other.
    void LogAdRevenue(const Sdk::AttributionAdRevenue& revenue,
                      const std::map<std::string, std::string>& parameters) override {
        attributed.push_back(revenue);
        attributedParameters.push_back(parameters);
    }
    Engine::Task<Sdk::DependencyStatus> CheckAndFixDependenciesAsync() override {
        co_return Sdk::DependencyStatus::Available;
    }
    Sdk::AnalyticsApp* DefaultApp() override { return nullptr; }
    void SetAnalyticsCollectionEnabled(bool) override {}
    bool IsCollectionEnabled() const override { return true; }
    std::array<std::string_view, 2> DebugModePreferenceKeys() const override { return {"a", "b"}; }
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override {
        // The ordered JSON keeps its keys in the order they were added, which lets a test compare
        // the whole text.
        events.push_back(name + " " + parameters.dump());
    }
    void SetConsent(const std::map<Sdk::ConsentType, Sdk::ConsentStatus>&) override {}
    std::string id;
    std::vector<Sdk::AttributionAdRevenue> attributed;
    std::vector<std::map<std::string, std::string>> attributedParameters;
    std::vector<std::string> events;
};

class AppLovinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        loop = std::make_unique<Engine::FrameLoop>();
        events = std::make_unique<AdEvents>();
    }
    void TearDown() override {
        // GameInterstitial is reached through static calls and was given pointers to this test's
        // manager, pacing and save. It is reset first so that they do not carry over into the next
        // test.
        Helpers::GameInterstitial::ResetForTests();
        TestSupport::ResetGameState();
        // The recorder and the loop are destroyed only after the game state is reset, so both
        // still exist while that happens.
        events.reset();
        loop.reset();
    }

    // Latencies of 0 answer with the next frame
    AppLovinManager& Start(Sdk::OfflineAdNetwork network, bool allow = true) {
        // The fixture owns the SDK and hands the manager a raw pointer, so the SDK must outlive
        // it. It is still alive when TearDown resets the game state.
        sdk = Sdk::OfflineAdMediationSdk::WithoutLatency(network);
        manager = Engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>();
        AppLovinManager::Setup setup;
        setup.sdk = sdk.get();
        setup.config.appLovinSdkKey = "key-1";
        setup.config.androidAdIdInterstitial = "inter-unit";
        setup.config.androidAdIdRewarded = "rewarded-unit";
        // The spaces and the tab are deliberate: the revenue test expects this unit to come back
        // as "bannerunit".
        setup.config.androidAdIdBanner = " banner\tunit ";
        setup.mayRetryShow = [this] { return !inGameplay; };
        setup.reportRevenue = [this](const Helpers::AdRevenueReport& r) { reports.push_back(r); };
        setup.attribution = &revenueSdks;
        setup.analytics = &revenueSdks;
        manager->Configure(std::move(setup));
        // Configure has to come first, since CreateOnStart takes only the Firebase object and the
        // rest arrives through the setup. Loading then still waits for AllowLoadingAds, which a
        // test can hold back with allow set to false.
        manager->CreateOnStart(&firebase);
        if (allow) manager->AllowLoadingAds();
        return *manager;
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) loop->RunFrame();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) loop->RunFrame();
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    std::unique_ptr<AdEvents> events;
    std::unique_ptr<Sdk::OfflineAdMediationSdk> sdk;
    AppLovinManager* manager = nullptr;
    Firebase firebase;
    // Holds back only the automatic second try after a failed display. A show asked for with
    // ShowAd starts even while this is true.
    bool inGameplay = false;
    std::vector<Helpers::AdRevenueReport> reports;
    RevenueSdks revenueSdks;
};

using Lines = std::vector<std::string>;

TEST_F(AppLovinManagerTest, LoadsOnlyOnceStartedAndAllowedThenCyclesThroughAShow) {
    AppLovinManager& ads = Start({}, false);
    EXPECT_EQ(ads.State(), AppLovinState::Initialized);
    // Five frames would be enough to load, as three are below, so an ad still at Initialized means
    // that no load was asked for.
    RunFrames(5);
    EXPECT_EQ(ads.GetStateForAd(kInter), AppLovinState::Initialized);
    EXPECT_TRUE(sdk->HasSdkKey());

    ads.AllowLoadingAds();
    RunFrames(3);
    EXPECT_EQ(ads.State(), AppLovinState::AdLoaded);
    ASSERT_TRUE(ads.ShowAd(kInter, "inter_level_start"));
    EXPECT_EQ(ads.State(), AppLovinState::AdLoaded);  // the show starts on a later frame
    loop->RunFrame();
    EXPECT_EQ(ads.State(), AppLovinState::AdShowPending);
    RunFrames(2);
    EXPECT_EQ(ads.State(), AppLovinState::AdShowing);
    // Ends the ad at once instead of letting it play out. The three frames after it cover the
    // closed event and the reload that brings the state back to AdLoaded.
    sdk->Close();
    RunFrames(3);
    EXPECT_EQ(ads.State(), AppLovinState::AdLoaded);
    EXPECT_EQ(events->lines, (Lines{"init", "start 0 inter_level_start", "shown 0", "closed 0 watched"}));
}

TEST_F(AppLovinManagerTest, ShowAdIsRefusedWithoutChangingAnythingWhenItCannotShow) {
    // This manager never gets Configure or CreateOnStart, so it stays Uninitialized and has to
    // answer each question without an SDK.
    auto* early = Engine::GameObject::Create("Early")->AddComponent<AppLovinManager>();
    EXPECT_FALSE(early->ShowAd(kInter, "inter_level_start"));
    EXPECT_FALSE(early->IsAdReady(kInter));
    EXPECT_EQ(early->GetStateForAd(kInter), AppLovinState::Uninitialized);

    AppLovinManager& ads = Start({});
    EXPECT_FALSE(ads.ShowAd(kInter, "inter_level_start"));  // nothing loaded yet
    RunFrames(3);
    ASSERT_TRUE(ads.ShowAd(kInter, "inter_level_start"));
    EXPECT_FALSE(ads.ShowAd(kRewarded, "rv_shop"));  // another request is pending
    loop->RunFrame();
    ASSERT_EQ(ads.State(), AppLovinState::AdShowPending);
    EXPECT_FALSE(ads.ShowAd(kRewarded, "rv_shop"));
    RunFrames(2);
    ASSERT_EQ(ads.State(), AppLovinState::AdShowing);
    EXPECT_FALSE(ads.ShowAd(kRewarded, "rv_shop"));
    // Long enough for the interstitial to end by itself. No line for ad 1 follows, so the refused
    // rewarded requests were dropped and not kept for later.
    RunSeconds(10.0);
    EXPECT_EQ(events->lines, (Lines{"init", "start 0 inter_level_start", "shown 0", "closed 0 watched"}));
}

TEST_F(AppLovinManagerTest, AFailedLoadIsRetriedAfterATenthOfASecond) {
    Sdk::OfflineAdNetwork network;
    // Loads are numbered from 1 across both ads, and the interstitial asks first. Number 1 is
    // therefore its first load and number 2 the rewarded video's.
    network.failLoads = {1};
    AppLovinManager& ads = Start(network);
    RunFrames(3);  // loads asked, the interstitial's failed
    ASSERT_EQ(events->lines, (Lines{"init", "load failed 0"}));
    // A failed ad keeps the state AdLoading while it waits for its retry; there is no separate
    // failed state to look for.
    EXPECT_EQ(ads.GetStateForAd(kInter), AppLovinState::AdLoading);
    EXPECT_EQ(ads.GetStateForAd(kRewarded), AppLovinState::AdLoaded);
    // Three frames are short of the 0.1 s retry delay. The six run afterwards bring the total to
    // 0.15 s, which covers the delay and the SDK's answer on a later frame.
    RunSeconds(0.05);
    EXPECT_EQ(ads.GetStateForAd(kInter), AppLovinState::AdLoading);
    RunSeconds(0.1);
    EXPECT_EQ(ads.GetStateForAd(kInter), AppLovinState::AdLoaded);
    EXPECT_EQ(ads.State(), AppLovinState::AdLoaded);
}

TEST_F(AppLovinManagerTest, ARequestWaitsUntilEveryAdHasLoaded) {
    Sdk::OfflineAdNetwork network;
    network.failLoads = {2, 3, 4, 5, 6};  // the rewarded video's first five loads
    AppLovinManager& ads = Start(network);
    RunFrames(3);
    ASSERT_TRUE(ads.ShowAd(kInter, "inter_level_start"));
    // With 0.1 s before each retry, five failed loads take about half a second to get over. At 0.3
    // s the rewarded video is still failing, and the overall state stays AdLoading although the
    // requested interstitial is ready.
    RunSeconds(0.3);
    EXPECT_EQ(ads.State(), AppLovinState::AdLoading);
    EXPECT_EQ(ads.GetStateForAd(kInter), AppLovinState::AdLoaded);
    // By 0.8 s the sixth rewarded load has succeeded, and the request made at the start is shown
    // without a second ShowAd.
    RunSeconds(0.5);
    EXPECT_EQ(ads.State(), AppLovinState::AdShowing);
    EXPECT_EQ(std::count(events->lines.begin(), events->lines.end(), "load failed 1"), 5);
    EXPECT_EQ(events->lines.back(), "shown 0");
}

TEST_F(AppLovinManagerTest, AnAdUsedUpBeforeItsShowReloadsAndTheRequestStays) {
    AppLovinManager& ads = Start({});
    RunFrames(3);
    ASSERT_TRUE(ads.ShowAd(kInter, "inter_level_start"));
    // Stale before the manager's next frame
    sdk->ExpireLoadedAds();
    // On this frame the manager finds the requested ad gone and goes back to loading. It raises no
    // start event for the lost try, which is why the lines below hold a single start.
    loop->RunFrame();
    EXPECT_EQ(ads.State(), AppLovinState::AdLoading);
    RunFrames(5);  // both reload, then the same request starts
    EXPECT_EQ(ads.State(), AppLovinState::AdShowing);
    EXPECT_EQ(events->lines, (Lines{"init", "start 0 inter_level_start", "shown 0"}));
}

TEST_F(AppLovinManagerTest, AFailedDisplayReshowsByItselfOnceReloadedAndOutOfGameplay) {
    Sdk::OfflineAdNetwork network;
    // Shows are numbered from 1 too, so the first display fails and the next one works.
    network.failShows = {1};
    AppLovinManager& ads = Start(network);
    RunFrames(3);
    inGameplay = true;
    ASSERT_TRUE(ads.ShowAd(kRewarded, "rv_skip"));
    // One second is enough for the display to fail and the ad to reload. The ad itself is AdLoaded
    // again, but the manager stays at AdShowPending because mayRetryShow still answers false.
    RunSeconds(1.0);
    EXPECT_EQ(ads.State(), AppLovinState::AdShowPending);
    EXPECT_EQ(ads.GetStateForAd(kRewarded), AppLovinState::AdLoaded);
    inGameplay = false;
    RunFrames(3);
    EXPECT_EQ(ads.State(), AppLovinState::AdShowing);
    // Outlasts the rewarded video. Each try raises its own start event, but only the one that was
    // displayed gets a close.
    RunSeconds(16.0);
    EXPECT_EQ(events->lines,
              (Lines{"init", "start 1 rv_skip", "show failed 1", "start 1 rv_skip", "shown 1", "closed 1 watched"}));
    EXPECT_EQ(ads.State(), AppLovinState::AdLoaded);
}

// One way for an ad to end. A closeEarlySeconds of -1 lets the ad run its course, while a positive
// value closes it that many seconds in.
struct CloseCase {
    const char* name;
    int adId;
    float closeEarlySeconds;
    bool click;
    const char* closed;
};

class ClosedAdTest : public AppLovinManagerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosedAdTest, TheClosedEventTellsWhetherTheAdWasWatchedAndClicked) {
    const CloseCase& c = GetParam();
    Sdk::OfflineAdNetwork network;
    network.closeEarlySeconds = c.closeEarlySeconds;
    AppLovinManager& ads = Start(network);
    RunFrames(3);
    ASSERT_TRUE(ads.ShowAd(c.adId, "placement"));
    RunFrames(3);
    if (c.click) sdk->Click();
    // Longer than the longest ad here plus its reload, so the closed line is the last event and
    // the state is back at AdLoaded.
    RunSeconds(16.0);
    EXPECT_EQ(events->lines.back(), c.closed);
    EXPECT_EQ(ads.State(), AppLovinState::AdLoaded);
}

// An interstitial closed after 1 s still counts as watched, while a rewarded video closed after 3
// s does not, because its reward has not been earned by then. A click is reported apart from that
// and does not change the watched result.
INSTANTIATE_TEST_SUITE_P(
    Closes, ClosedAdTest,
    ::testing::Values(CloseCase{"InterstitialWatched", kInter, -1.0f, false, "closed 0 watched"},
                      CloseCase{"InterstitialClosedEarlyStillWatched", kInter, 1.0f, true, "closed 0 watched clicked"},
                      CloseCase{"RewardedToTheEnd", kRewarded, -1.0f, true, "closed 1 watched clicked"},
                      CloseCase{"RewardedClosedBeforeTheReward", kRewarded, 3.0f, false, "closed 1 unwatched"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppLovinManagerTest, TheBannerIsCreatedOnceAndHiddenWhenUnwanted) {
    AppLovinManager& ads = Start({});
    ads.ShowBanner(BannerAdPosition::Top);
    // The first call has already fixed the position, so this one must not move the banner to the
    // centre.
    ads.ShowBanner(BannerAdPosition::Center);
    EXPECT_EQ(ads.BannerPosition(), BannerAdPosition::Top);
    RunSeconds(0.2);
    EXPECT_TRUE(sdk->IsBannerVisible());
    ads.HideBanner();
    RunFrames(1);
    EXPECT_FALSE(sdk->IsBannerVisible());
    // Hiding keeps the banner, so this call only makes it visible again. A banner created anew
    // would raise a second banner event and break the count below.
    ads.ShowBanner(BannerAdPosition::Bottom);
    RunFrames(1);
    EXPECT_TRUE(sdk->IsBannerVisible());
    EXPECT_EQ(std::count(events->lines.begin(), events->lines.end(), "banner"), 1);
}

TEST_F(AppLovinManagerTest, RevenueWaitsForTheAnalyticsSdkAndIsReportedInOrder) {
    AppLovinManager& ads = Start({});
    ads.ShowBanner(BannerAdPosition::Bottom);
    RunFrames(3);
    ASSERT_TRUE(ads.ShowAd(kInter, "inter_level_start"));
    RunSeconds(7.0);
    // The banner and the interstitial have both been paid for by now, but with no analytics app
    // the two reports wait in the queue.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(ads.PendingRevenueReports(), 2u);

    Sdk::AnalyticsApp app{"[DEFAULT]"};
    firebase.app = &app;
    // One frame with an app present empties the whole queue, oldest first: the banner, then the
    // interstitial.
    loop->RunFrame();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].adFormat, "BANNER");
    EXPECT_EQ(reports[0].adUnitIdentifier, "bannerunit");
    EXPECT_EQ(reports[1].adFormat, "INTER");
    EXPECT_EQ(reports[1].placement, "interstitial");
    EXPECT_GT(reports[1].revenue, 0.0);
    std::vector<std::string> keys;
    for (const auto& [key, value] : reports[1].additionalParameters) keys.push_back(key);
    // The parameters are a list of pairs and their order is part of what is checked. Index 1 below
    // is therefore "location".
    EXPECT_EQ(keys,
              (Lines{"adUnitIdentifier", "location", "networkName", "country", "ad_unit", "ad_type", "placement"}));
    EXPECT_EQ(reports[1].additionalParameters[1].second, "US");
    EXPECT_EQ(ads.PendingRevenueReports(), 0u);

    // Each paid impression reaches the attribution SDK once and the analytics SDK as a purchase
    // and an ad impression
    ASSERT_EQ(revenueSdks.attributed.size(), 2u);
    EXPECT_EQ(revenueSdks.attributed[1].monetizationNetwork, reports[1].networkName);
    EXPECT_EQ(revenueSdks.attributed[1].mediationNetwork, "AppLovin");
    EXPECT_EQ(revenueSdks.attributed[1].currency, "USD");
    EXPECT_DOUBLE_EQ(revenueSdks.attributed[1].revenue, reports[1].revenue);
    EXPECT_EQ(revenueSdks.attributedParameters[1].at("placement"), "interstitial");
    EXPECT_EQ(revenueSdks.attributedParameters[1].size(), 7u);
    // Two impressions with two events each. Indexes 0 and 1 belong to the banner, 2 and 3 to the
    // interstitial.
    ASSERT_EQ(revenueSdks.events.size(), 4u);
    // Passing the amount through JSON gives it the same digits as in the logged text, which
    // std::to_string would not.
    nlohmann::ordered_json value = reports[1].revenue;
    EXPECT_EQ(revenueSdks.events[2],
              "purchase {\"adUnitIdentifier\":\"inter-unit\",\"currency\":\"USD\",\"networkName\":\"" +
                  reports[1].networkName + "\",\"value\":" + value.dump() + ",\"location\":\"US\"}");
    EXPECT_EQ(revenueSdks.events[3], "ad_impression {\"ad_platform\":\"AppLovin\",\"ad_source\":\"" +
                                         reports[1].networkName +
                                         "\",\"ad_format\":\"INTER\",\"ad_unit_name\":\"inter-unit\",\"currency\":"
                                         "\"USD\",\"value\":" +
                                         value.dump() + "}");
}

TEST_F(AppLovinManagerTest, ARewardedWatcherWaitsThroughAFailedDisplayAndIsPaidOnceAtTheClose) {
    Sdk::OfflineAdNetwork network;
    network.failShows = {1};
    AppLovinManager& ads = Start(network);
    Helpers::RewardedAdWatcher watcher;
    Helpers::UnrewardedAdWatcher other;
    std::vector<bool> closes;
    int shown = 0, failed = 0;
    watcher.Create("rv_shop", &ads, kRewarded,
                   [&](const BaseEvents::AppLovinClosedAdEvent& e) { closes.push_back(e.resultWatched); });
    // The other watcher adds false if it reacts at all, so a close delivered to the wrong watcher
    // would show up in the list as an extra entry.
    other.Create(&ads, kInter, [&](const BaseEvents::AppLovinClosedAdEvent&) { closes.push_back(false); });
    watcher.SubscribeOnAdShown([&] { ++shown; });
    watcher.SubscribeOnFailedToShow([&] { ++failed; });
    RunFrames(3);
    EXPECT_TRUE(watcher.IsAdLoaded());
    EXPECT_FALSE(watcher.WaitingOnAd());
    // Not waiting: a close of its own ad id is ignored
    Helpers::EventManager::ProcessEventNow(BaseEvents::AppLovinClosedAdEvent(kRewarded, true, false));
    EXPECT_TRUE(closes.empty());

    ASSERT_TRUE(watcher.StartShowAd("rv_shop"));
    EXPECT_TRUE(watcher.WaitingOnAd());
    EXPECT_FALSE(other.StartShowAd("inter_level_start"));  // one request at a time
    // Covers the failed display. The watcher reports the failure but goes on waiting, since the
    // manager will show the ad again without a new request.
    RunSeconds(1.0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(watcher.WaitingOnAd());
    RunSeconds(16.0);
    EXPECT_EQ(shown, 1);
    // A single true means that the reward was paid once, in spite of two tries, and that the
    // interstitial's watcher stayed out of it.
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_FALSE(watcher.WaitingOnAd());
    EXPECT_FALSE(other.WaitingOnAd());
}

// Starts with 0 won levels, which the pacing refuses, so a test has to raise the number before an
// interstitial can show.
class NoPacing final : public Helpers::AdTimeManager {
public:
    int GetLevelsCompletedCount() const override { return levels; }
    bool HasSeenReviewPrompt() const override { return false; }
    void SaveHasSeenReviewPrompt() override {}
    bool IsRewardedAdLoaded() const override { return false; }
    int levels = 0;
};

TEST_F(AppLovinManagerTest, TheLevelStartInterstitialShowsOnlyWhenPacedAndMarksTheSaveEitherWay) {
    AppLovinManager& ads = Start({});
    auto* pacing = Engine::GameObject::Create("Pacing")->AddComponent<NoPacing>();
    Helpers::AdTimeManager::Hooks hooks;
    // Only the two hooks an interstitial depends on are filled in; no review prompt is asked for
    // in this test.
    hooks.hasInternet = [] { return true; };
    hooks.isPrivacyPolicyDone = [] { return true; };
    pacing->SetHooks(std::move(hooks));
    pacing->Create(kRewarded);
    Assets::Scripts::Game::SaveData save;
    // Hides the fixture's member of the same name, which collects revenue reports. This one
    // collects what the interstitial's callbacks say.
    std::vector<std::string> reports;
    Helpers::GameInterstitial::Create(&ads, pacing, &save,
                                      {[&](const std::string& p, bool clicked) {
                                           reports.push_back(p + (clicked ? " clicked" : " watched"));
                                       },
                                       [&](const std::string& p) { reports.push_back(p + " failed"); }});
    RunFrames(3);
    Helpers::GameInterstitial::ShowNowOrNever("inter_level_start");  // no won level yet: not allowed
    EXPECT_FALSE(save.hasSeenInterstitial);
    pacing->levels = 3;
    RunSeconds(1.0);
    Helpers::GameInterstitial::ShowNowOrNever("inter_level_start");
    // The save is marked as soon as the show is accepted, before a single frame has displayed the
    // ad. The refused call above left it unmarked.
    EXPECT_TRUE(save.hasSeenInterstitial);
    EXPECT_TRUE(Helpers::GameInterstitial::Watcher().WaitingOnAd());
    RunSeconds(8.0);
    EXPECT_EQ(reports, std::vector<std::string>{"inter_level_start watched"});
    // Within 15 s of the close: the chance is gone, nothing waits for later
    Helpers::GameInterstitial::ShowNowOrNever("inter_level_start");
    // Gives a request kept by mistake the time to show and add a second report.
    RunSeconds(8.0);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(Helpers::GameInterstitial::Watcher().WaitingOnAd());
}

// The ad events the interstitial hands the analytics, as "action result placement"
class RecordingAnalytics final : public Helpers::IAnalyticsManager {
public:
    void SetContext(Helpers::IAnalyticsContext*) override {}
    void Setup() override {}
    void LogAppEvent(const std::string&, const nlohmann::ordered_json&) override {}
    void SendAdEvent(Helpers::AdEventType type, Helpers::AdEventAction action, Helpers::AdEventResult result,
                     const std::string& placement, std::optional<bool> overrideIsReady) override {
        // These checks run for each event sent, so a wrong ad type or an unexpected ready override
        // fails the test even if the text matches.
        EXPECT_EQ(type, Helpers::AdEventType::Interstitial);
        EXPECT_FALSE(overrideIsReady.has_value());
        // Both tables are indexed by the number behind the enum value, so their order must follow
        // AdEventAction and AdEventResult. A value added to either enum needs its word here at the
        // same place.
        static const char* kActions[] = {"clicked", "shown", "closed", "failed"};
        static const char* kResults[] = {"none", "watched", "canceled", "clicked"};
        lines.push_back(std::string(kActions[int(action)]) + " " + kResults[int(result)] + " " + placement);
    }
    void OnGameplayStart() override {}
    void OnLevelCompleted(const BaseEvents::LevelCompletedEvent&) override {}
    void OnLevelRestart(int) override {}
    void SendLevelFinishGameClosed(int) override {}

    std::vector<std::string> lines;
};

TEST_F(AppLovinManagerTest, TheLevelStartInterstitialReportsItsFailedShowAndItsCloseToTheAnalytics) {
    Sdk::OfflineAdNetwork network;
    network.failShows = {1};
    AppLovinManager& ads = Start(network);
    auto* pacing = Engine::GameObject::Create("Pacing")->AddComponent<NoPacing>();
    Helpers::AdTimeManager::Hooks hooks;
    hooks.hasInternet = [] { return true; };
    hooks.isPrivacyPolicyDone = [] { return true; };
    pacing->SetHooks(std::move(hooks));
    pacing->Create(kRewarded);
    pacing->levels = 3;
    Assets::Scripts::Game::SaveData save;
    RecordingAnalytics analytics;
    // The lambdas below capture this variable by reference. Setting it to null later is therefore
    // seen the next time one of them is called.
    Helpers::IAnalyticsManager* reportTo = &analytics;
    Helpers::GameInterstitial::Create(&ads, pacing, &save,
                                      Helpers::GameInterstitial::AnalyticsReports([&] { return reportTo; }));
    RunSeconds(1.0);
    Helpers::GameInterstitial::ShowNowOrNever("inter_level_start");
    // The first display fails; the manager shows the reloaded ad again by itself
    RunSeconds(20.0);
    // The display that worked leaves no entry of its own: only the failure and the final close are
    // reported.
    EXPECT_EQ(analytics.lines,
              (std::vector<std::string>{"failed none inter_level_start", "closed watched inter_level_start"}));

    // Once the analytics are gone, a close reports nothing
    reportTo = nullptr;
    // The first watcher is taken down before Create sets the interstitial up again, so that an old
    // subscription does not answer as well.
    Helpers::GameInterstitial::Watcher().Destroy();
    Helpers::GameInterstitial::Create(&ads, pacing, &save,
                                      Helpers::GameInterstitial::AnalyticsReports([&] { return reportTo; }));
    // Gets past the 15 s wait since the last close; otherwise the pacing would refuse the second
    // interstitial.
    RunSeconds(16.0);
    Helpers::GameInterstitial::ShowNowOrNever("inter_level_start");
    RunSeconds(20.0);
    int closes = 0;
    // Searching backwards from position 0 can only match at the start of the line. Each close of
    // ad 0 adds 1, whatever its watched or clicked ending.
    for (const std::string& line : events->lines) closes += line.rfind("closed 0", 0) == 0;
    EXPECT_EQ(closes, 2) << "the second interstitial was shown and closed";
    // Two closes were raised but there are still only the two lines from the first round, so the
    // second close reached no analytics.
    EXPECT_EQ(analytics.lines.size(), 2u);
}

}  // namespace
}  // namespace ServicesTests
