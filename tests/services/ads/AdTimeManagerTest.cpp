/*
 * Checks the rules that decide when an interstitial, a rewarded video or the review prompt may
 * appear. Game time passes by running frames, while the network state, the consent, the prompt and
 * the UTC clock come from hooks that read fixture fields. Each test calls Create with the ad id
 * that counts as rewarded, then raises closes through the event manager or changes a field, and
 * asks again. Waits between ads follow the frame loop; the wait between review prompts follows the
 * fake UTC clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/EventManager.h"
#include "core/events/AdEvents.h"
#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "services/ads/AdTimeManager.h"
#include "tests/support/GameReset.h"
#include "tests/support/ScratchFolder.h"

namespace ServicesTests {
namespace {

using Helpers::AdTimeManager;

// Stands for "has not happened yet". As the largest float it is longer than the waits, so a first
// ad is not held back by them.
constexpr float kNever = std::numeric_limits<float>::max();
// One tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10'000'000;
// 2027-01-02 00:00 UTC
constexpr int64_t kSomeDay = 639'344'448'000'000'000;

// Replaces the answers the base class needs from the game with plain fields. The defaults let an
// interstitial pass: 3 levels are enough, 2 are not.
class FakePacing final : public AdTimeManager {
public:
    int GetLevelsCompletedCount() const override { return levels; }
    bool HasSeenReviewPrompt() const override { return seen; }
    void SaveHasSeenReviewPrompt() override { seen = true; }
    bool IsRewardedAdLoaded() const override { return rewardedLoaded; }

    int levels = 3;
    bool seen = false;
    bool rewardedLoaded = false;
};

class AdTimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        // The preferences live in a scratch data folder, never the player's
        folder = TestSupport::FreshScratchFolder("slashway-pacing-");
        Engine::Application::SetPersistentDataPath(folder.string());
        Engine::Preferences::ResetForTests();
        loop = std::make_unique<Engine::FrameLoop>();
        pacing = Engine::GameObject::Create("Pacing")->AddComponent<FakePacing>();
        AdTimeManager::Hooks hooks;
        // The hooks capture the fixture and read its fields at each call, so a test can still
        // switch the network off or move the clock after this.
        hooks.hasInternet = [this] { return internet; };
        hooks.isPrivacyPolicyDone = [this] { return consentDone; };
        hooks.openReviewPrompt = [this] { ++promptsOpened; };
        hooks.utcTicksNow = [this] { return utcNow; };
        pacing->SetHooks(std::move(hooks));
        RunSeconds(1.0);  // real time 0 would read as never
    }
    void TearDown() override {
        TestSupport::ResetGameState();
        Engine::Preferences::ResetForTests();
        Engine::Application::ResetForTests();
        loop.reset();
        // The folder goes last, once the preferences and the data path have been reset.
        std::filesystem::remove_all(folder);
    }
    void RunSeconds(double seconds) {
        // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 14.9 s gives
        // 894 frames even if the product falls just under that.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) loop->RunFrame();
    }
    void Close(int adId) {
        Helpers::EventManager::ProcessEventNow(BaseEvents::AppLovinClosedAdEvent(adId, true, false));
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::FrameLoop> loop;
    FakePacing* pacing = nullptr;
    bool internet = true;
    bool consentDone = true;
    int promptsOpened = 0;
    int64_t utcNow = kSomeDay;
};

// One starting condition and the answer expected from it. A null change or an empty closedAdId
// leaves that step out.
struct InterCase {
    const char* name;
    std::function<void(FakePacing&, bool& internet, bool& consent)> change;
    // Which ad closed a moment ago, if any
    std::optional<int> closedAdId;
    bool allowed;
};

class InterstitialPermissionTest : public AdTimeManagerTest, public ::testing::WithParamInterface<InterCase> {};

TEST_P(InterstitialPermissionTest, EachRuleCanRefuseTheInterstitial) {
    const InterCase& c = GetParam();
    pacing->Create(1);
    // The change comes after Create, so the rules have to read these values when asked and not
    // keep a copy from Create.
    if (c.change) c.change(*pacing, internet, consentDone);
    if (c.closedAdId) Close(*c.closedAdId);
    // Five seconds is still inside both the 15 s wait after an interstitial and the 10 s
    // rv_inter_delay, so a close just before must still refuse.
    RunSeconds(5.0);
    EXPECT_EQ(pacing->IsAllowedToShowInterstitialAd(), c.allowed);
}

// AllPass is the baseline and the other cases differ from it in one condition or one close. Id 7
// is not the rewarded id 1 given to Create, so its close starts the interstitial wait.
INSTANTIATE_TEST_SUITE_P(
    Rules, InterstitialPermissionTest,
    ::testing::Values(
        InterCase{"AllPass", nullptr, std::nullopt, true},
        InterCase{"Disabled", [](FakePacing& p, bool&, bool&) { p.ad_inter = 0; }, std::nullopt, false},
        InterCase{"BeforeTheThirdWonLevel", [](FakePacing& p, bool&, bool&) { p.levels = 2; }, std::nullopt, false},
        InterCase{"SoonAfterAnInterstitial", nullptr, 0, false},
        InterCase{"AnUnknownAdIdCountsAsAnInterstitial", nullptr, 7, false},
        InterCase{"ARewardedCloseDoesNotDelayWithoutRvDelay", nullptr, 1, true},
        InterCase{"ARewardedCloseDelaysWithRvDelay", [](FakePacing& p, bool&, bool&) { p.rv_inter_delay = 10; }, 1,
                  false},
        InterCase{"Offline", [](FakePacing&, bool& internet, bool&) { internet = false; }, std::nullopt, false},
        InterCase{"BeforeConsent", [](FakePacing&, bool&, bool& consent) { consent = false; }, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTimeManagerTest, AnInterstitialWaitsFifteenSecondsAfterTheLastOneClosed) {
    pacing->Create(1);
    EXPECT_EQ(pacing->TimeSinceLastInterstitialAdClosed(), kNever);
    Close(0);
    // 894 frames end just before the 15 s limit; 12 more reach 15.1 s.
    RunSeconds(14.9);
    EXPECT_FALSE(pacing->IsAllowedToShowInterstitialAd());
    RunSeconds(0.2);
    EXPECT_TRUE(pacing->IsAllowedToShowInterstitialAd());
}

TEST_F(AdTimeManagerTest, TheStartUpClockMakesEvenTheFirstInterstitialWait) {
    pacing->m_interStartTimerOnGameStartup = true;
    pacing->Create(1);
    EXPECT_FALSE(pacing->IsAllowedToShowInterstitialAd());
    RunSeconds(15.1);
    EXPECT_TRUE(pacing->IsAllowedToShowInterstitialAd());
}

TEST_F(AdTimeManagerTest, ARewardedVideoNeedsTheNetworkOrALoadedAd) {
    pacing->ad_reward_frequency = 30;
    pacing->Create(1);
    EXPECT_TRUE(pacing->IsAllowedToShowRewardedAd());
    internet = false;
    EXPECT_FALSE(pacing->IsAllowedToShowRewardedAd());
    pacing->rewardedLoaded = true;
    EXPECT_TRUE(pacing->IsAllowedToShowRewardedAd());
    Close(1);
    RunSeconds(10.0);
    EXPECT_FALSE(pacing->IsAllowedToShowRewardedAd());
    pacing->ad_reward = 0;
    // Now 31 s after the close, the 30 s wait is over, so the refusal comes from ad_reward being
    // 0.
    RunSeconds(21.0);
    EXPECT_FALSE(pacing->IsAllowedToShowRewardedAd());
}

TEST_F(AdTimeManagerTest, ASecondCreateChangesNothing) {
    pacing->Create(1);
    pacing->Create(0);
    // Had the second Create taken effect, id 0 would now be the rewarded one and this close would
    // set the other clock.
    Close(0);
    EXPECT_EQ(pacing->TimeSinceLastRewardedAdClosed(), kNever);
    EXPECT_LT(pacing->TimeSinceLastInterstitialAdClosed(), 1.0f);
}

TEST_F(AdTimeManagerTest, TheReviewPromptTimeReadsBackFromItsStoredText) {
    std::string text = AdTimeManager::ReviewPromptTimeText(kSomeDay);
    // The text holds the ticks with bit 62 set, and parsing takes that bit off again.
    EXPECT_EQ(text, std::to_string(kSomeDay | (int64_t(1) << 62)));
    EXPECT_EQ(AdTimeManager::ParseReviewPromptTime(text), kSomeDay);
    // Zero, an empty text, trailing letters, a leading space and a number too big for 64 bits are
    // each read as no time at all.
    for (const char* never : {"0", "", "garbage", "12abc", " 5", "99999999999999999999999"})
        EXPECT_EQ(AdTimeManager::ParseReviewPromptTime(never), std::nullopt) << never;

    pacing->Create(1);
    EXPECT_EQ(pacing->TimeSinceLastReviewPrompt(), kNever);
    Engine::Preferences::SetString(AdTimeManager::m_timeLastReviewPromptKey, "garbage");
    EXPECT_EQ(pacing->TimeSinceLastReviewPrompt(), kNever);
    Engine::Preferences::SetString(AdTimeManager::m_timeLastReviewPromptKey, text);
    // The extra half second checks that the fraction survives the conversion from ticks.
    utcNow = kSomeDay + 90 * kTicksPerSecond + kTicksPerSecond / 2;
    EXPECT_FLOAT_EQ(pacing->TimeSinceLastReviewPrompt(), 90.5f);
}

TEST_F(AdTimeManagerTest, TheReviewPromptOpensAfterTheSecondWinThenWaitsAndStopsOnceRated) {
    pacing->Create(1);
    pacing->levels = 1;
    pacing->ShowReviewPromptIfAllowed();
    EXPECT_EQ(promptsOpened, 0);
    pacing->levels = 2;
    pacing->ShowReviewPromptIfAllowed();
    EXPECT_EQ(promptsOpened, 1);
    EXPECT_TRUE(pacing->seen);
    EXPECT_EQ(
        AdTimeManager::ParseReviewPromptTime(Engine::Preferences::GetString(AdTimeManager::m_timeLastReviewPromptKey)),
        kSomeDay);
    // 179 s after the first prompt is too early and 181 s is enough. The seen flag is already true
    // here, so it does not stop the second prompt.
    utcNow += 179 * kTicksPerSecond;
    pacing->ShowReviewPromptIfAllowed();
    EXPECT_EQ(promptsOpened, 1);
    utcNow += 2 * kTicksPerSecond;
    pacing->ShowReviewPromptIfAllowed();
    EXPECT_EQ(promptsOpened, 2);

    Engine::Preferences::SetInt(AdTimeManager::kReviewPromptDoneKey, 1);
    utcNow += 1000 * kTicksPerSecond;
    pacing->ShowReviewPromptIfAllowed();
    EXPECT_EQ(promptsOpened, 2);
    // The stored done key refuses only while m_useCustomReviewPrompt is on; the same state is
    // allowed without it.
    pacing->m_useCustomReviewPrompt = false;
    EXPECT_TRUE(pacing->IsAllowedToShowReviewPrompt());
}

}  // namespace
}  // namespace ServicesTests
