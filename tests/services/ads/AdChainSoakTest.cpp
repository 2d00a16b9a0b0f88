/*
 * Plays a thousand random ad sequences and checks that videos are paid as often as the network
 * rewarded them, that closes match accepted requests and that nothing is left waiting. An offline
 * ad SDK answers the ad manager, in half the runs through a wrapper that repeats some answers and
 * delays some rewards. Two watchers on top of the manager ask for ads and receive the closes. A
 * counter listening below the wrapper gives the number of rewards to compare with. The random
 * draws are seeded with the run's number, so a failing seed can be replayed alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/events/AdEvents.h"
#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "services/ads/AdWatcher.h"
#include "services/ads/AppLovinManager.h"
#include "tests/support/GameReset.h"

namespace ServicesTests {
namespace {

using Data::Enums::AppLovinState;
using Helpers::AppLovinManager;

// Registered on the offline SDK itself, so the repeats and delays added by UnrulySdk do not reach
// it.
struct RewardCounter : Sdk::IAdMediationListener {
    void OnRewardedAdReceivedReward(const std::string&, const Sdk::AdReward&, const Sdk::AdInfo&) override {
        ++rewards;
    }
    int rewards = 0;
};

// Stands between the network and the wrapper and answers the way some real networks do: a
// share of the answers comes a second time some frames later, and a share of the rewards
// comes only after the video's close
class UnrulySdk final : public Sdk::IAdMediationSdk, private Sdk::IAdMediationListener {
public:
    // Receives the inner SDK's answers by registering as its listener, and the destructor takes
    // that back, so the inner SDK has to outlive this object. The generator is its own, so the
    // wrapper does not shift the player's draws in Play.
    UnrulySdk(Sdk::OfflineAdMediationSdk& inner, uint32_t seed) : m_inner(inner), m_random(seed) {
        m_inner.AddListener(this);
    }
    ~UnrulySdk() override { m_inner.RemoveListener(this); }

    // Delivers what is due; once per frame
    void Pump() {
        // Due answers are moved out first and called after the loop, because a call may lead to
        // new entries in m_later, which would invalidate the iterator. An entry with a count of 1
        // goes out at the next Pump; one added while the answers are being called waits for a
        // later Pump.
        std::vector<std::function<void()>> due;
        for (auto it = m_later.begin(); it != m_later.end();) {
            if (--it->first <= 0) {
                due.push_back(std::move(it->second));
                it = m_later.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& answer : due) answer();
    }
    // A held reward is pending too, although it gets a delivery time no earlier than the next
    // close of a rewarded ad.
    bool HasPending() const { return !m_later.empty() || !m_heldRewards.empty(); }
    int repeated = 0;
    int lateRewards = 0;

    // Calls towards the SDK are passed on unchanged; the tampering is confined to the answers
    // coming back.
    Engine::Task<void> InitializeAsync() override { return m_inner.InitializeAsync(); }
    bool IsInitialized() const override { return m_inner.IsInitialized(); }
    void SetSdkKey(const std::string& key) override { m_inner.SetSdkKey(key); }
    void SetUserId(const std::string& id) override { m_inner.SetUserId(id); }
    const std::string& UserId() const override { return m_inner.UserId(); }
    void SetHasUserConsent(bool consent) override { m_inner.SetHasUserConsent(consent); }
    const Sdk::AdSdkConfiguration& Configuration() const override { return m_inner.Configuration(); }
    // There is room for one listener: a second AddListener replaces the first, and RemoveListener
    // clears it whichever pointer is passed.
    void AddListener(Sdk::IAdMediationListener* listener) override { m_listener = listener; }
    void RemoveListener(Sdk::IAdMediationListener*) override { m_listener = nullptr; }
    void LoadInterstitial(const std::string& unit) override { m_inner.LoadInterstitial(unit); }
    void LoadRewardedAd(const std::string& unit) override { m_inner.LoadRewardedAd(unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return m_inner.IsInterstitialReady(unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return m_inner.IsRewardedAdReady(unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement, const std::string& data) override {
        m_inner.ShowInterstitial(unit, placement, data);
    }
    void ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string& data) override {
        m_inner.ShowRewardedAd(unit, placement, data);
    }
    void CreateBanner(const std::string& unit) override { m_inner.CreateBanner(unit); }
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override {
        m_inner.SetBannerBackgroundColor(unit, r, g, b, a);
    }
    void SetBannerPlacement(const std::string& unit, const std::string& placement) override {
        m_inner.SetBannerPlacement(unit, placement);
    }
    void ShowBanner(const std::string& unit) override { m_inner.ShowBanner(unit); }
    void HideBanner(const std::string& unit) override { m_inner.HideBanner(unit); }
    void ShowMediationDebugger() override { m_inner.ShowMediationDebugger(); }

private:
    // Now, and one time in eight once more 1 to 40 frames later
    template <class Call>
    void Answer(Call call) {
        // Without a listener the answer is dropped and no random number is drawn. The repeat
        // checks the listener again, since it may have been removed in the meantime, and calls it
        // directly instead of through Answer, so a repeat is not itself repeated.
        if (!m_listener) return;
        call(*m_listener);
        if (m_random() % 8 == 0)
            m_later.emplace_back(1 + int(m_random() % 40), [this, call] {
                ++repeated;
                if (m_listener) call(*m_listener);
            });
    }

    void OnSdkInitialized(const Sdk::AdSdkConfiguration& c) override {
        if (m_listener) m_listener->OnSdkInitialized(c);
    }
    void OnInterstitialLoaded(const std::string& u, const Sdk::AdInfo& i) override {
        // The lambda copies the unit and the ad info, as those below do, because a repeat runs
        // long after the references passed to this callback may have ended.
        Answer([=](Sdk::IAdMediationListener& l) { l.OnInterstitialLoaded(u, i); });
    }
    void OnInterstitialLoadFailed(const std::string& u, const Sdk::AdErrorInfo& e) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnInterstitialLoadFailed(u, e); });
    }
    void OnInterstitialDisplayed(const std::string& u, const Sdk::AdInfo& i) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnInterstitialDisplayed(u, i); });
    }
    void OnInterstitialDisplayFailed(const std::string& u, const Sdk::AdErrorInfo& e, const Sdk::AdInfo& i) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnInterstitialDisplayFailed(u, e, i); });
    }
    void OnInterstitialClicked(const std::string& u, const Sdk::AdInfo& i) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnInterstitialClicked(u, i); });
    }
    void OnInterstitialHidden(const std::string& u, const Sdk::AdInfo& i) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnInterstitialHidden(u, i); });
    }
    void OnRewardedAdLoaded(const std::string& u, const Sdk::AdInfo& i) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnRewardedAdLoaded(u, i); });
    }
    void OnRewardedAdLoadFailed(const std::string& u, const Sdk::AdErrorInfo& e) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnRewardedAdLoadFailed(u, e); });
    }
    void OnRewardedAdDisplayed(const std::string& u, const Sdk::AdInfo& i) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnRewardedAdDisplayed(u, i); });
    }
    void OnRewardedAdDisplayFailed(const std::string& u, const Sdk::AdErrorInfo& e, const Sdk::AdInfo& i) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnRewardedAdDisplayFailed(u, e, i); });
    }
    void OnRewardedAdClicked(const std::string& u, const Sdk::AdInfo& i) override {
        Answer([=](Sdk::IAdMediationListener& l) { l.OnRewardedAdClicked(u, i); });
    }
    void OnRewardedAdReceivedReward(const std::string& u, const Sdk::AdReward& r, const Sdk::AdInfo& i) override {
        // One reward in three is held back until just after the close
        if (m_random() % 3 == 0) {
            // Held rewards do not go through Answer, so they arrive late but once, while the
            // others arrive at once and may be repeated.
            m_heldRewards.push_back([=](Sdk::IAdMediationListener& l) { l.OnRewardedAdReceivedReward(u, r, i); });
            return;
        }
        Answer([=](Sdk::IAdMediationListener& l) { l.OnRewardedAdReceivedReward(u, r, i); });
    }
    void OnRewardedAdHidden(const std::string& u, const Sdk::AdInfo& i) override {
        // The close goes out first and the held rewards get 1 to 10 pumps of delay, so the
        // listener sees the reward after the close. Each lambda has its own copy of the reward,
        // which is why the list can be cleared below.
        Answer([=](Sdk::IAdMediationListener& l) { l.OnRewardedAdHidden(u, i); });
        for (auto& reward : m_heldRewards)
            m_later.emplace_back(1 + int(m_random() % 10), [this, reward] {
                ++lateRewards;
                if (m_listener) reward(*m_listener);
            });
        m_heldRewards.clear();
    }
    void OnAdRevenuePaid(const std::string& u, const Sdk::AdInfo& i) override {
        if (m_listener) m_listener->OnAdRevenuePaid(u, i);
    }

    Sdk::OfflineAdMediationSdk& m_inner;
    std::mt19937 m_random;
    Sdk::IAdMediationListener* m_listener = nullptr;
    // Pumps left until delivery, and the answer to deliver.
    std::vector<std::pair<int, std::function<void()>>> m_later;
    std::vector<std::function<void(Sdk::IAdMediationListener&)>> m_heldRewards;
};

// What one run produced. The requests are the shows a watcher accepted, the closes cover both ad
// kinds, and paid counts watched videos as the game sees them, against the rewards seen at the
// SDK.
struct Outcome {
    int requests = 0;
    int closes = 0;
    int paid = 0;
    int rewards = 0;
    bool waiting = false;
    AppLovinState state = AppLovinState::Uninitialized;
    int repeated = 0;
    int lateRewards = 0;
};

// One seeded sequence: the network fills, fails and closes early as the seed says, and half
// the sequences also repeat answers late and send rewards after the close, while the player
// asks for videos and interstitials, clicks, closes ads and starts and ends levels
Outcome Play(uint32_t seed) {
    TestSupport::ResetGameState();
    std::mt19937 random(seed);
    // Gives 0 to n - 1. All choices come from this one generator in a fixed order, so adding or
    // moving a pick changes what the seeds after it play.
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    Sdk::OfflineAdNetwork network;
    network.fillRate = std::array{0.3f, 0.7f, 1.0f}[size_t(pick(3))];
    network.loadLatencySeconds = 0.05f * float(pick(4));
    network.showLatencySeconds = 0.05f * float(pick(4));
    for (int i = 0; i < 3; ++i) network.failLoads.push_back(1 + pick(12));
    for (int i = 0; i < 2; ++i) network.failShows.push_back(1 + pick(6));
    network.interstitialSeconds = 0.5f;
    network.videoSeconds = 1.0f;
    // One run in three closes at 0.4 seconds, before the end of both the half-second interstitial
    // and the one-second video.
    network.closeEarlySeconds = pick(3) == 0 ? 0.4f : -1.0f;
    network.seed = seed;

    Outcome outcome;
    {
        Engine::FrameLoop loop;
        Sdk::OfflineAdMediationSdk sdk(Sdk::OfflineBehaviour{}, network);
        RewardCounter counter;
        sdk.AddListener(&counter);
        // Half the sequences through the unruly network
        std::optional<UnrulySdk> unruly;
        if (seed % 2 == 0) unruly.emplace(sdk, seed);
        // From here on this name hides the settings above and means the SDK that the manager talks
        // to, wrapped or bare.
        Sdk::IAdMediationSdk& network = unruly ? static_cast<Sdk::IAdMediationSdk&>(*unruly) : sdk;
        auto frame = [&] {
            loop.RunFrame();
            // Pumped after the frame, so a delayed answer arrives between two frames of the loop.
            if (unruly) unruly->Pump();
        };
        bool inGameplay = false;
        auto* ads = Engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>();
        AppLovinManager::Setup setup;
        setup.sdk = &network;
        setup.config.androidAdIdInterstitial = "inter";
        setup.config.androidAdIdRewarded = "rewarded";
        // Captured by reference, so the manager sees the flag as the steps below flip it.
        setup.mayRetryShow = [&] { return !inGameplay; };
        ads->Configure(std::move(setup));
        ads->CreateOnStart(nullptr);
        ads->AllowLoadingAds();

        Helpers::RewardedAdWatcher video;
        Helpers::UnrewardedAdWatcher interstitial;
        // Both watchers share this callback and the ad id tells them apart: an interstitial adds
        // to the closes but not to the paid videos.
        auto closed = [&](const BaseEvents::AppLovinClosedAdEvent& e) {
            ++outcome.closes;
            if (e.adId == AppLovinManager::kRewardedAdId && e.resultWatched) ++outcome.paid;
        };
        video.Create("rv", ads, AppLovinManager::kRewardedAdId, closed);
        interstitial.Create(ads, AppLovinManager::kInterstitialAdId, closed);

        for (int step = 0; step < 40; ++step) {
            switch (pick(6)) {
                // A refused show is not counted, as no close is owed for it.
                case 0: outcome.requests += video.StartShowAd("rv") ? 1 : 0; break;
                case 1: outcome.requests += interstitial.StartShowAd("inter") ? 1 : 0; break;
                case 2: inGameplay = !inGameplay; break;
                // Close and Click go to the offline SDK directly and are made whether or not an ad
                // is on screen, so the chain also meets them at odd moments.
                case 3: sdk.Close(); break;
                case 4: sdk.Click(); break;
                default: break;
            }
            // 0 to 19 frames; with 0, the next action follows in the same frame.
            for (int f = pick(20); f > 0; --f) frame();
        }
        // Out of gameplay and left alone, everything asked for comes to its end
        inGameplay = false;
        // 600 frames are far more than the longest delay of 40 pumps, so late answers have arrived
        // by the time the results are read.
        for (int f = 0; f < 600; ++f) frame();
        outcome.rewards = counter.rewards;
        outcome.waiting = video.WaitingOnAd() || interstitial.WaitingOnAd();
        outcome.state = ads->State();
        // EXPECT, because ASSERT needs a function that returns void. An answer still pending here
        // would make the counts below meaningless.
        EXPECT_FALSE(unruly && unruly->HasPending()) << "seed " << seed;
        if (unruly) {
            outcome.repeated = unruly->repeated;
            outcome.lateRewards = unruly->lateRewards;
        }
        // The counter is destroyed before the SDK, so it has to be taken off the SDK's listeners
        // first.
        sdk.RemoveListener(&counter);
        video.Destroy();
        interstitial.Destroy();
        // Done inside the block, while the loop, the SDK and the flag that the manager was
        // configured with still exist.
        TestSupport::ResetGameState();
    }
    return outcome;
}

TEST(AdChainSoakTest, EveryWatchedVideoPaysOnceAndNothingWaitsForever) {
    // A thousand sequences of state changes would bury the test's output
    struct Quiet {
        // Restoring the console in the destructor matters because a failed ASSERT below returns
        // from the test early.
        Quiet() { Engine::Log::SetConsoleEnabled(false); }
        ~Quiet() { Engine::Log::SetConsoleEnabled(true); }
    } quiet;
    // These totals guard against an empty pass: if no video were paid or no answer repeated or
    // delayed, the comparisons in the loop would still hold.
    int paidSequences = 0, repeated = 0, lateRewards = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        Outcome o = Play(seed);
        // A lost late reward would leave paid below rewards.
        ASSERT_EQ(o.paid, o.rewards) << "seed " << seed;
        // A repeated close that got through twice would push closes above requests, and a lost one
        // would leave them below.
        ASSERT_EQ(o.closes, o.requests) << "seed " << seed;
        ASSERT_FALSE(o.waiting) << "seed " << seed;
        // At rest the manager either has an ad or is trying to get one; any other state means it
        // got stuck on the way.
        ASSERT_TRUE(o.state == AppLovinState::AdLoaded || o.state == AppLovinState::AdLoading) << "seed " << seed;
        if (o.paid > 0) ++paidSequences;
        repeated += o.repeated;
        lateRewards += o.lateRewards;
    }
    // ... and the unruly answers, each many times
    EXPECT_GT(repeated, 1000);
    // Half the seeds use the wrapper, so this asks for roughly one late reward in ten such runs.
    EXPECT_GT(lateRewards, 50);
    // The mix reaches the paying path often, not by luck
    EXPECT_GT(paidSequences, 100);
}

}  // namespace
}  // namespace ServicesTests
