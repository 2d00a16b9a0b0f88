/*
 * Plays interstitials, videos and a banner of the offline ad network through the ad screen, and
 * checks what the player can press and what the game is told. The fixture starts the network,
 * attaches the screen to it and records the network's reports as lines. Tests load and show an ad,
 * let frames pass as time, and click buttons by their text or send the back key. An ad has to be
 * loaded and answered before it is shown, so frames run between those steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Text.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "tests/support/GameReset.h"
#include "tests/ui/UIFixture.h"
#include "ui/ads/OfflineAdScreen.h"
#include "ui/automation/UITree.h"

namespace {

using UI::Ads::OfflineAdScreen;
using Lines = std::vector<std::string>;

// What the network told the game, as short lines
struct Answers : Sdk::IAdMediationListener {
    // Four reports are kept, each as one line. Tests compare the whole list, so a wrong order or a
    // report sent twice fails as well as a missing one.
    void OnInterstitialClicked(const std::string&, const Sdk::AdInfo&) override { lines.push_back("inter clicked"); }
    void OnInterstitialHidden(const std::string&, const Sdk::AdInfo&) override { lines.push_back("inter hidden"); }
    void OnRewardedAdReceivedReward(const std::string&, const Sdk::AdReward&, const Sdk::AdInfo&) override {
        lines.push_back("reward");
    }
    void OnRewardedAdHidden(const std::string&, const Sdk::AdInfo&) override { lines.push_back("video hidden"); }
    Lines lines;
};

// The shipped ad screen over an empty canvas, drawing a network that answers with the next
// frame: interstitials of 2 s, videos of 6 s
class OfflineAdScreenTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        UIFixture::SetUp();
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Sdk::OfflineAdNetwork network;
        network.interstitialSeconds = 2.0f;
        network.videoSeconds = 6.0f;
        sdk = Sdk::OfflineAdMediationSdk::WithoutLatency(network);
        // The listener joins before the network starts, so no report can pass unheard.
        sdk->AddListener(&answers);
        // The task is not awaited; the two frames that close the set-up give the network time to
        // answer.
        Engine::Task<void> started = sdk->InitializeAsync();
        (void)started;
        auto prefab = Load("ui/AdScreen");
        ASSERT_TRUE(prefab);
        screen = prefab->Instantiate()->GetComponent<OfflineAdScreen>();
        ASSERT_TRUE(screen);
        // The screen gets a plain pointer, so the network must outlive it; the fixture holds the
        // network past the teardown of the UI.
        screen->Attach(sdk.get(), true);
        Frames(2);
    }
    void TearDown() override {
        // Undone in the reverse order of the set-up: the UI first, the game state it ran on
        // second.
        UIFixture::TearDown();
        TestSupport::ResetGameState();
    }

    void Show(bool rewarded) {
        if (rewarded) sdk->LoadRewardedAd("video");
        else sdk->LoadInterstitial("inter");
        // The answer to the load comes with the next frame; showing at once would find no ad
        // ready.
        Frames(2);
        if (rewarded) sdk->ShowRewardedAd("video", "rv_test", "");
        else sdk->ShowInterstitial("inter", "inter_level_start", "");
        Frames(2);
    }
    // A click as a player makes it, on the button with that text
    bool Click(const char* text) {
        auto button = UI::Automation::FindButton("", text);
        // False means that the button is absent or cannot be pressed, so a test can expect a
        // failed click to prove that a way out is closed.
        if (!button || !button->interactable) return false;
        Tap(button->PointerPosition(Engine::Input::ScreenSize().y));
        Frames(2);
        return true;
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product such as
    // 125.999 gives 126 and not 125.
    void RunSeconds(double seconds) { Frames(int(seconds * 60.0 + 0.5)); }

    // Declared before the network and therefore destroyed after it, so the network never holds a
    // listener that is gone.
    Answers answers;
    std::unique_ptr<Sdk::OfflineAdMediationSdk> sdk;
    OfflineAdScreen* screen = nullptr;
};

TEST_F(OfflineAdScreenTest, AnInterstitialWaitsForItsCloseButtonWhichAppearsAfterItsTime) {
    Show(false);
    EXPECT_TRUE(screen->IsFullScreenAdShown());
    EXPECT_FALSE(screen->IsCloseButtonShown());
    EXPECT_FALSE(Click(OfflineAdScreen::kCloseText));
    EXPECT_TRUE(Click(OfflineAdScreen::kLearnMoreText));
    // Past the 2 s of the interstitial. The ad must still be up afterwards, as the time only
    // brings the close button.
    RunSeconds(2.5);
    EXPECT_TRUE(screen->IsCloseButtonShown());
    EXPECT_TRUE(sdk->Showing()) << "the player closes it, not the clock";
    EXPECT_TRUE(Click(OfflineAdScreen::kCloseText));
    EXPECT_FALSE(sdk->Showing());
    EXPECT_FALSE(screen->IsFullScreenAdShown());
    EXPECT_EQ(answers.lines, (Lines{"inter clicked", "inter hidden"}));
}

TEST_F(OfflineAdScreenTest, ClosingAVideoEarlyAsksFirstAndGivingUpPaysNothing) {
    Show(true);
    EXPECT_FALSE(screen->IsCloseButtonShown());
    RunSeconds(OfflineAdScreen::kRewardedCloseDelay + 0.1);
    ASSERT_TRUE(Click(OfflineAdScreen::kCloseText));
    EXPECT_TRUE(screen->IsConfirmShown());
    EXPECT_TRUE(sdk->Showing());
    // Resuming takes the question away but leaves the video closable, so the second close asks
    // again and can then be confirmed.
    ASSERT_TRUE(Click(OfflineAdScreen::kResumeText));
    EXPECT_FALSE(screen->IsConfirmShown());
    ASSERT_TRUE(Click(OfflineAdScreen::kCloseText));
    ASSERT_TRUE(Click(OfflineAdScreen::kGiveUpText));
    EXPECT_FALSE(sdk->Showing());
    // Time runs on after the ad has gone, so that a reward paid late would still be caught.
    RunSeconds(4.0);
    EXPECT_EQ(answers.lines, Lines{"video hidden"});
}

TEST_F(OfflineAdScreenTest, TheBackKeyActsOnTheAdAsItsCloseButtonWould) {
    Show(true);
    Engine::InputInjector keys;
    // Sent before the close delay has passed, when the key must do nothing.
    keys.Back();
    Frames(2);
    EXPECT_TRUE(sdk->Showing()) << "no closing before the ad allows it";
    RunSeconds(OfflineAdScreen::kRewardedCloseDelay + 0.1);
    keys.Back();
    Frames(2);
    EXPECT_TRUE(screen->IsConfirmShown());
    keys.Back();
    Frames(2);
    EXPECT_FALSE(screen->IsConfirmShown()) << "back again resumes the video";
    // By now the video has ended and paid, so this back key closes it without a question.
    RunSeconds(3.0);
    keys.Back();
    Frames(2);
    EXPECT_FALSE(sdk->Showing());
    EXPECT_EQ(answers.lines, (Lines{"reward", "video hidden"}));
}

TEST_F(OfflineAdScreenTest, AVideoWatchedToItsEndPaysAndClosesWithoutAQuestion) {
    Show(true);
    // Half a second past the 6 s video: the reward is reported at its end, while the hidden report
    // waits for the close.
    RunSeconds(6.5);
    EXPECT_EQ(answers.lines, Lines{"reward"});
    ASSERT_TRUE(Click(OfflineAdScreen::kCloseText));
    EXPECT_FALSE(screen->IsConfirmShown());
    EXPECT_EQ(answers.lines, (Lines{"reward", "video hidden"}));
}

TEST_F(OfflineAdScreenTest, TheBannerAndTheDebuggerShowWhatTheNetworkHas) {
    EXPECT_FALSE(screen->IsBannerShown());
    sdk->CreateBanner("banner");
    sdk->ShowBanner("banner");
    Frames(2);
    EXPECT_TRUE(screen->IsBannerShown());
    // The windows' safe area ends above the 170-unit strip (a unit is a pixel at 1080 wide)
    Frames();
    // The y of the area counts from the bottom of the screen, so a strip of 170 leaves a height of
    // 1920 - 170 = 1750.
    EXPECT_FLOAT_EQ(safeArea->LastSafeArea().y, 170.0f);
    EXPECT_FLOAT_EQ(safeArea->LastSafeArea().height, 1920.0f - 170.0f);
    auto* text = screen->m_debuggerText.Get();
    ASSERT_TRUE(text);
    sdk->LoadInterstitial("inter");
    sdk->ShowMediationDebugger();
    Frames(2);
    EXPECT_TRUE(screen->IsDebuggerShown());
    // The text reflects the single load asked for just above, so one more load in this test would
    // change the expected count.
    EXPECT_NE(text->GetText().find("Interstitial inter: ready (1 loads, 0 failed)"), std::string::npos)
        << text->GetText();
    EXPECT_NE(text->GetText().find("Banner banner: loaded, shown"), std::string::npos);
    ASSERT_TRUE(Click(OfflineAdScreen::kCloseDebuggerText));
    EXPECT_FALSE(screen->IsDebuggerShown());
    sdk->HideBanner("banner");
    Frames(2);
    EXPECT_FALSE(screen->IsBannerShown());
    // With the banner hidden the windows get the strip back.
    EXPECT_FLOAT_EQ(safeArea->LastSafeArea().y, 0.0f);
}

}  // namespace
