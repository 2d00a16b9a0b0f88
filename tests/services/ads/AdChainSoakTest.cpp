#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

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

struct RewardCounter : Sdk::IAdMediationListener {
    void OnRewardedAdReceivedReward(const std::string&, const Sdk::AdReward&, const Sdk::AdInfo&) override {
        ++rewards;
    }
    int rewards = 0;
};

struct Outcome {
    int requests = 0;
    int closes = 0;
    int paid = 0;
    int rewards = 0;
    bool waiting = false;
    AppLovinState state = AppLovinState::Uninitialized;
};

// One seeded sequence: the network fills, fails and closes early as the seed says, while the
// player asks for videos and interstitials, clicks, closes ads and starts and ends levels
Outcome Play(uint32_t seed) {
    TestSupport::ResetGameState();
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    Sdk::OfflineAdNetwork network;
    network.fillRate = std::array{0.3f, 0.7f, 1.0f}[size_t(pick(3))];
    network.loadLatencySeconds = 0.05f * float(pick(4));
    network.showLatencySeconds = 0.05f * float(pick(4));
    for (int i = 0; i < 3; ++i) network.failLoads.push_back(1 + pick(12));
    for (int i = 0; i < 2; ++i) network.failShows.push_back(1 + pick(6));
    network.interstitialSeconds = 0.5f;
    network.videoSeconds = 1.0f;
    network.closeEarlySeconds = pick(3) == 0 ? 0.4f : -1.0f;
    network.seed = seed;

    Outcome outcome;
    {
        Engine::FrameLoop loop;
        Sdk::OfflineAdMediationSdk sdk(Sdk::OfflineBehaviour{}, network);
        RewardCounter counter;
        sdk.AddListener(&counter);
        bool inGameplay = false;
        auto* ads = Engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>();
        AppLovinManager::Setup setup;
        setup.sdk = &sdk;
        setup.config.androidAdIdInterstitial = "inter";
        setup.config.androidAdIdRewarded = "rewarded";
        setup.mayRetryShow = [&] { return !inGameplay; };
        ads->Configure(std::move(setup));
        ads->CreateOnStart(nullptr);
        ads->AllowLoadingAds();

        Helpers::RewardedAdWatcher video;
        Helpers::UnrewardedAdWatcher interstitial;
        auto closed = [&](const BaseEvents::AppLovinClosedAdEvent& e) {
            ++outcome.closes;
            if (e.adId == AppLovinManager::kRewardedAdId && e.resultWatched) ++outcome.paid;
        };
        video.Create("rv", ads, AppLovinManager::kRewardedAdId, closed);
        interstitial.Create(ads, AppLovinManager::kInterstitialAdId, closed);

        for (int step = 0; step < 40; ++step) {
            switch (pick(6)) {
                case 0: outcome.requests += video.StartShowAd("rv") ? 1 : 0; break;
                case 1: outcome.requests += interstitial.StartShowAd("inter") ? 1 : 0; break;
                case 2: inGameplay = !inGameplay; break;
                case 3: sdk.Close(); break;
                case 4: sdk.Click(); break;
                default: break;
            }
            for (int f = pick(20); f > 0; --f) loop.RunFrame();
        }
        // Out of gameplay and left alone, everything asked for comes to its end
        inGameplay = false;
        for (int f = 0; f < 600; ++f) loop.RunFrame();
        outcome.rewards = counter.rewards;
        outcome.waiting = video.WaitingOnAd() || interstitial.WaitingOnAd();
        outcome.state = ads->State();
        sdk.RemoveListener(&counter);
        video.Destroy();
        interstitial.Destroy();
        TestSupport::ResetGameState();
    }
    return outcome;
}

TEST(AdChainSoakTest, EveryWatchedVideoPaysOnceAndNothingWaitsForever) {
    // A thousand sequences of state changes would bury the test's output
    struct Quiet {
        Quiet() { Engine::Log::SetConsoleEnabled(false); }
        ~Quiet() { Engine::Log::SetConsoleEnabled(true); }
    } quiet;
    int paidSequences = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        Outcome o = Play(seed);
        ASSERT_EQ(o.paid, o.rewards) << "seed " << seed;
        ASSERT_EQ(o.closes, o.requests) << "seed " << seed;
        ASSERT_FALSE(o.waiting) << "seed " << seed;
        ASSERT_TRUE(o.state == AppLovinState::AdLoaded || o.state == AppLovinState::AdLoading) << "seed " << seed;
        if (o.paid > 0) ++paidSequences;
    }
    // The mix reaches the paying path often, not by luck
    EXPECT_GT(paidSequences, 100);
}

}  // namespace
}  // namespace ServicesTests
