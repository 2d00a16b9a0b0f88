/*
 * Checks the answers an offline ad network gives to load, show, banner and initialise calls. Each
 * test builds an SDK from a set of network knobs, makes calls on it, then runs frames on a virtual
 * clock so that the pending answers arrive. A listener turns the callbacks into short text lines,
 * and the tests compare the whole list, so a missing, extra or misplaced callback fails just as a
 * wrong one does. Parameterised cases cover fill, forced failures and the ways a show can end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/routine/MainThread.h"
#include "engine/time/Time.h"
#include "sdk/OfflineAdMediationSdk.h"

namespace SdkTests {
namespace {

using Sdk::OfflineAdNetwork;
using Sdk::AdErrorCode::FullscreenAdNotReady;
using Sdk::AdErrorCode::InternalError;
using Sdk::AdErrorCode::NetworkError;
using Sdk::AdErrorCode::NoFill;

constexpr const char* kInter = "inter-unit";
constexpr const char* kRewarded = "rewarded-unit";
constexpr const char* kBanner = "banner-unit";

// Writes every answer down as a short line, with the real time it came at
struct Recorder : Sdk::IAdMediationListener {
    // Lines and times grow together, so times[i] belongs to lines[i] until a test clears only one
    // of them.
    void Note(std::string line) {
        lines.push_back(std::move(line));
        times.push_back(Engine::Time::RealtimeSinceStartupAsDouble());
    }
    void OnSdkInitialized(const Sdk::AdSdkConfiguration& c) override { Note("init " + c.countryCode); }
    // Interstitial and rewarded callbacks write the same words; only the unit id tells the two
    // formats apart in the list.
    void OnInterstitialLoaded(const std::string& u, const Sdk::AdInfo&) override { Note("loaded " + u); }
    void OnInterstitialLoadFailed(const std::string& u, const Sdk::AdErrorInfo& e) override {
        Note("load failed " + u + " " + std::to_string(e.code));
    }
    void OnInterstitialDisplayed(const std::string& u, const Sdk::AdInfo&) override { Note("displayed " + u); }
    void OnInterstitialDisplayFailed(const std::string& u, const Sdk::AdErrorInfo& e, const Sdk::AdInfo&) override {
        Note("display failed " + u + " " + std::to_string(e.code));
    }
    void OnInterstitialClicked(const std::string& u, const Sdk::AdInfo&) override { Note("clicked " + u); }
    void OnInterstitialHidden(const std::string& u, const Sdk::AdInfo&) override { Note("hidden " + u); }
    void OnRewardedAdLoaded(const std::string& u, const Sdk::AdInfo&) override { Note("loaded " + u); }
    void OnRewardedAdLoadFailed(const std::string& u, const Sdk::AdErrorInfo& e) override {
        Note("load failed " + u + " " + std::to_string(e.code));
    }
    void OnRewardedAdDisplayed(const std::string& u, const Sdk::AdInfo&) override { Note("displayed " + u); }
    void OnRewardedAdDisplayFailed(const std::string& u, const Sdk::AdErrorInfo& e, const Sdk::AdInfo&) override {
        Note("display failed " + u + " " + std::to_string(e.code));
    }
    void OnRewardedAdReceivedReward(const std::string& u, const Sdk::AdReward&, const Sdk::AdInfo&) override {
        Note("reward " + u);
    }
    void OnRewardedAdHidden(const std::string& u, const Sdk::AdInfo&) override { Note("hidden " + u); }
    void OnBannerLoaded(const std::string& u, const Sdk::AdInfo&) override { Note("banner loaded " + u); }
    void OnBannerLoadFailed(const std::string& u, const Sdk::AdErrorInfo& e) override {
        Note("banner load failed " + u + " " + std::to_string(e.code));
    }
    // The amount goes into its own list, so the expected text does not depend on the exact
    // revenue.
    void OnAdRevenuePaid(const std::string& u, const Sdk::AdInfo& info) override {
        Note("revenue " + u);
        revenues.push_back(info.revenue);
    }

    std::vector<std::string> lines;
    std::vector<double> times;
    std::vector<double> revenues;
};

class OfflineAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        loop = std::make_unique<Engine::FrameLoop>();
    }
    void TearDown() override {
        // The SDK goes before the loop that drives it, while the recorder it reports to is a
        // fixture member and outlives both.
        sdk.reset();
        loop.reset();
        Reset();
    }
    static void Reset() {
        Engine::MainThread::Reset();
        Engine::Time::Reset();
    }
    // Destroys any earlier SDK and starts a new one with fresh load and show counts. The recorder
    // keeps its old lines, so a test that calls this twice clears them itself.
    Sdk::OfflineAdMediationSdk& Make(OfflineAdNetwork network) {
        sdk = std::make_unique<Sdk::OfflineAdMediationSdk>(Sdk::OfflineBehaviour{}, network);
        sdk->AddListener(&recorder);
        return *sdk;
    }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose a frame. 0.1 s gives 6 frames and 1.5 s gives 90.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) loop->RunFrame();
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    std::unique_ptr<Sdk::OfflineAdMediationSdk> sdk;
    Recorder recorder;
};

using Lines = std::vector<std::string>;

struct LoadCase {
    const char* name;
    float fillRate;
    // Load numbers start at 1 and count across both formats: {2} hits the rewarded load when it is
    // the second call made.
    std::vector<int> failLoads;
    Lines answers;
};

class LoadAnswerTest : public OfflineAdNetworkTest, public ::testing::WithParamInterface<LoadCase> {};

// The calls are interstitial, rewarded, interstitial. With failLoads {1, 3} both interstitial
// loads fail and the rewarded one between them succeeds.
TEST_P(LoadAnswerTest, EachLoadAnswersOnceByFillRateAndFailureList) {
    const LoadCase& c = GetParam();
    OfflineAdNetwork network;
    network.fillRate = c.fillRate;
    network.failLoads = c.failLoads;
    Make(network);
    sdk->LoadInterstitial(kInter);
    sdk->LoadRewardedAd(kRewarded);
    sdk->LoadInterstitial(kInter);
    RunSeconds(2.0);
    EXPECT_EQ(recorder.lines, c.answers);
    // Readiness is derived from the expected lines: one successful interstitial load is enough for
    // the unit to be ready.
    bool interLoaded =
        std::find(c.answers.begin(), c.answers.end(), Lines::value_type("loaded inter-unit")) != c.answers.end();
    EXPECT_EQ(sdk->IsInterstitialReady(kInter), interLoaded);
    // A unit is ready only as the format it was loaded as
    EXPECT_FALSE(sdk->IsRewardedAdReady(kInter));
}

// The codes as text, to match the "load failed <unit> <code>" lines of the recorder.
const std::string kNoFill = std::to_string(NoFill);
const std::string kNetwork = std::to_string(NetworkError);

// The two kinds of failure carry different codes: a load refused by the fill rate answers NoFill,
// one named in failLoads answers NetworkError even at full fill.
INSTANTIATE_TEST_SUITE_P(
    Fill, LoadAnswerTest,
    ::testing::Values(
        LoadCase{"FullFill", 1.0f, {}, {"loaded inter-unit", "loaded rewarded-unit", "loaded inter-unit"}},
        LoadCase{"NoFill",
                 0.0f,
                 {},
                 {"load failed inter-unit " + kNoFill, "load failed rewarded-unit " + kNoFill,
                  "load failed inter-unit " + kNoFill}},
        LoadCase{"SecondLoadFails",
                 1.0f,
                 {2},
                 {"loaded inter-unit", "load failed rewarded-unit " + kNetwork, "loaded inter-unit"}},
        LoadCase{"FirstAndThirdFail",
                 1.0f,
                 {1, 3},
                 {"load failed inter-unit " + kNetwork, "loaded rewarded-unit", "load failed inter-unit " + kNetwork}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineAdNetworkTest, AnswersComeAfterTheLatencyAndNeverInsideTheCall) {
    OfflineAdNetwork network;
    // Even with no latency the answer waits for the next frame, so callers never see a callback
    // from inside their own call.
    network.loadLatencySeconds = 0.0f;
    Make(network);
    sdk->LoadInterstitial(kInter);
    EXPECT_TRUE(recorder.lines.empty());
    loop->RunFrame();
    EXPECT_EQ(recorder.lines, Lines{"loaded inter-unit"});

    network.loadLatencySeconds = 1.5f;
    Make(network);
    // Assigning an empty recorder clears all three lists but keeps the object's address, so its
    // registration still holds. Adding it again must not double the answers, as one line is
    // expected below.
    recorder = {};
    sdk->AddListener(&recorder);
    double asked = Engine::Time::RealtimeSinceStartupAsDouble();
    sdk->LoadRewardedAd(kRewarded);
    // 84 frames, short of the 90 that make 1.5 s. The next 0.2 s adds 12 and passes the mark at
    // 96.
    RunSeconds(1.4);
    EXPECT_TRUE(recorder.lines.empty());
    RunSeconds(0.2);
    // Stops the test if nothing came, because times[0] is read next.
    ASSERT_EQ(recorder.lines, Lines{"loaded rewarded-unit"});
    EXPECT_GE(recorder.times[0] - asked, 1.5);
}

struct ShowCase {
    const char* name;
    bool rewarded;
    // Below 0 the video is not cut short. A value past the length of the video changes nothing: 20
    // s against a 10 s video still rewards.
    float closeEarlySeconds;
    // The player presses close this many seconds after the show, below 0 not at all
    float playerClosesAfter;
    Lines answers;
};

class ShowAnswerTest : public OfflineAdNetworkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowAnswerTest, TheRewardComesOnlyWhenTheVideoPlayedToItsEnd) {
    const ShowCase& c = GetParam();
    OfflineAdNetwork network;
    // Both lengths are fixed so the cases can be placed around them: a player closing at 5 s is
    // halfway through the rewarded video, and one closing at 2 s halfway through the interstitial.
    network.videoSeconds = 10.0f;
    network.interstitialSeconds = 4.0f;
    network.closeEarlySeconds = c.closeEarlySeconds;
    Make(network);
    const char* unit = c.rewarded ? kRewarded : kInter;
    if (c.rewarded) sdk->LoadRewardedAd(unit);
    else sdk->LoadInterstitial(unit);
    RunSeconds(1.0);
    // Removes the "loaded" line so that only the answers to the show remain. The times are not
    // cleared and no longer match the lines, which this test does not need.
    recorder.lines.clear();
    if (c.rewarded) sdk->ShowRewardedAd(unit, "rewarded", "");
    else sdk->ShowInterstitial(unit, "interstitial", "");
    if (c.playerClosesAfter >= 0.0f) {
        RunSeconds(c.playerClosesAfter);
        // The click is sent for both formats, but the recorder notes clicks for interstitials
        // only, so the rewarded case expects no "clicked" line.
        sdk->Click();
        sdk->Close();
    }
    // Longer than the 10 s video, so a show that nobody closes ends within it.
    RunSeconds(12.0);
    EXPECT_EQ(recorder.lines, c.answers);
    EXPECT_FALSE(sdk->Showing().has_value());
    // A show uses its ad up: the unit is not ready again until another load.
    EXPECT_FALSE(c.rewarded ? sdk->IsRewardedAdReady(unit) : sdk->IsInterstitialReady(unit));
}

// Revenue follows the display at once and is paid even when the ad is closed early. The reward
// comes just before "hidden", and only after a full play.
INSTANTIATE_TEST_SUITE_P(
    Shows, ShowAnswerTest,
    ::testing::Values(
        ShowCase{"RewardedToTheEnd",
                 true,
                 -1.0f,
                 -1.0f,
                 {"displayed rewarded-unit", "revenue rewarded-unit", "reward rewarded-unit", "hidden rewarded-unit"}},
        ShowCase{"RewardedClosedEarlyBySettings",
                 true,
                 3.0f,
                 -1.0f,
                 {"displayed rewarded-unit", "revenue rewarded-unit", "hidden rewarded-unit"}},
        ShowCase{"RewardedClosedByThePlayer",
                 true,
                 -1.0f,
                 5.0f,
                 {"displayed rewarded-unit", "revenue rewarded-unit", "hidden rewarded-unit"}},
        ShowCase{"CloseEarlyLongerThanTheVideoStillRewards",
                 true,
                 20.0f,
                 -1.0f,
                 {"displayed rewarded-unit", "revenue rewarded-unit", "reward rewarded-unit", "hidden rewarded-unit"}},
        ShowCase{"InterstitialClickedAndClosed",
                 false,
                 -1.0f,
                 2.0f,
                 {"displayed inter-unit", "revenue inter-unit", "clicked inter-unit", "hidden inter-unit"}},
        ShowCase{"InterstitialToTheEnd",
                 false,
                 -1.0f,
                 -1.0f,
                 {"displayed inter-unit", "revenue inter-unit", "hidden inter-unit"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineAdNetworkTest, DisplayFailuresUseTheAdUpAndPayNothing) {
    OfflineAdNetwork network;
    // Show 1 below has nothing loaded, so it answers FullscreenAdNotReady rather than the forced
    // InternalError. It still counts, which is why show 2 plays.
    network.failShows = {1};
    Make(network);
    sdk->ShowInterstitial(kInter, "interstitial", "");  // nothing loaded: show 1
    sdk->LoadInterstitial(kInter);
    RunSeconds(1.0);
    sdk->ShowInterstitial(kInter, "interstitial", "");  // show 2 plays
    RunSeconds(0.5);
    // No rewarded ad was loaded either, yet the expected code is the one for an ad already
    // showing: that check comes first.
    sdk->ShowRewardedAd(kRewarded, "rewarded", "");  // show 3: another is on screen
    RunSeconds(6.0);
    EXPECT_EQ(recorder.lines,
              (Lines{"display failed inter-unit " + std::to_string(FullscreenAdNotReady), "loaded inter-unit",
                     "displayed inter-unit", "revenue inter-unit",
                     "display failed rewarded-unit " + std::to_string(Sdk::AdErrorCode::FullscreenAdAlreadyShowing),
                     "hidden inter-unit"}));

    network.failShows = {1};
    // A new SDK counts its shows from 1 again, so the forced failure now hits the rewarded show.
    Make(network);
    recorder = {};
    sdk->AddListener(&recorder);
    sdk->LoadRewardedAd(kRewarded);
    RunSeconds(1.0);
    sdk->ShowRewardedAd(kRewarded, "rewarded", "");
    // The ad is gone as soon as the show is asked for, before any frame has run.
    EXPECT_FALSE(sdk->IsRewardedAdReady(kRewarded));
    RunSeconds(20.0);
    // A failed display brings no revenue, no reward and no "hidden" line.
    EXPECT_EQ(recorder.lines,
              (Lines{"loaded rewarded-unit", "display failed rewarded-unit " + std::to_string(InternalError)}));
}

TEST_F(OfflineAdNetworkTest, EveryPaidImpressionPaysOncePlausibly) {
    Make({});
    sdk->CreateBanner(kBanner);
    // Creating the same banner twice must still give a single "banner loaded" line.
    sdk->CreateBanner(kBanner);
    // Asked for before the banner has loaded, so the first impression is paid only once the load
    // is answered.
    sdk->ShowBanner(kBanner);
    RunSeconds(1.0);
    sdk->ShowBanner(kBanner);  // already shown: no new impression
    RunSeconds(0.5);
    sdk->HideBanner(kBanner);
    // Showing after a hide is a new impression, which gives the second banner revenue.
    sdk->ShowBanner(kBanner);
    sdk->LoadRewardedAd(kRewarded);
    RunSeconds(1.0);
    sdk->ShowRewardedAd(kRewarded, "rewarded", "");
    RunSeconds(20.0);
    EXPECT_EQ(recorder.lines, (Lines{"banner loaded banner-unit", "revenue banner-unit", "revenue banner-unit",
                                     "loaded rewarded-unit", "displayed rewarded-unit", "revenue rewarded-unit",
                                     "reward rewarded-unit", "hidden rewarded-unit"}));
    // Two banner impressions and one rewarded video.
    ASSERT_EQ(recorder.revenues.size(), 3u);
    for (double revenue : recorder.revenues) {
        EXPECT_GT(revenue, 0.0);
        EXPECT_LT(revenue, 0.05);
    }
    // The fullscreen ad did not hide the banner.
    EXPECT_TRUE(sdk->IsBannerVisible());
}

TEST_F(OfflineAdNetworkTest, TheSameSeedGivesTheSameAnswers) {
    auto run = [this](uint32_t seed) {
        OfflineAdNetwork network;
        network.fillRate = 0.5f;
        network.seed = seed;
        Make(network);
        recorder = {};
        sdk->AddListener(&recorder);
        for (int i = 0; i < 20; ++i) sdk->LoadInterstitial(kInter);
        RunSeconds(1.0);
        // Returns a copy of the lines, so clearing the recorder in the next run leaves the earlier
        // result intact.
        return recorder.lines;
    };
    Lines first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    // The two counts prove that the seed gave a mix. Had all 20 loads filled, or none, equal lists
    // would say nothing about the seed.
    EXPECT_NE(std::count(first.begin(), first.end(), "loaded inter-unit"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "loaded inter-unit"), 20);
}

TEST_F(OfflineAdNetworkTest, InitialisationTellsTheConfigurationLater) {
    OfflineAdNetwork network;
    network.country = "DE";
    network.consentDialogState = Sdk::ConsentDialogState::Applies;
    Make(network);
    Engine::Task<void> started = sdk->InitializeAsync();
    EXPECT_TRUE(recorder.lines.empty());
    // The configuration stays empty until initialisation is answered, so a country read too early
    // is an empty string.
    EXPECT_EQ(sdk->Configuration().countryCode, "");
    RunSeconds(0.1);
    EXPECT_TRUE(started.IsCompleted());
    EXPECT_EQ(recorder.lines, Lines{"init DE"});
    EXPECT_EQ(sdk->Configuration().consentDialogState, Sdk::ConsentDialogState::Applies);
}

TEST_F(OfflineAdNetworkTest, AnswersStopWhenTheSdkIsGone) {
    Make({});
    sdk->LoadInterstitial(kInter);
    // Destroyed with a load still pending. The recorder lives on, so an answer that arrived late
    // would show up in its lines.
    sdk.reset();
    RunSeconds(1.0);
    EXPECT_TRUE(recorder.lines.empty());
}

}  // namespace
}  // namespace SdkTests
