/*
 * Plays the rewarded-video button against an offline ad network and follows a press through to its
 * end. A tap reaches the button, the button asks the ad manager for a video, the offline SDK shows
 * and closes it, and the result comes back to the owner's callbacks and as a line in the recorded
 * analytics. StartAds comes before the button is created, and a few frames must pass before a
 * video is loaded. The later fixture adds a skin system on real save data, so that videos watched
 * from a shop tile can unlock a skin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinSystem.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "services/IAnalyticsManager.h"
#include "services/ads/AdTimeManager.h"
#include "services/ads/AppLovinManager.h"
#include "tests/support/GameReset.h"
#include "tests/ui/UIFixture.h"
#include "ui/components/GameRewardedAdButton.h"
#include "ui/components/NoInternetLabel.h"
#include "ui/components/RVGenericSkinElement.h"

namespace {

using Game::Managers::Services;
using Helpers::AdEventAction;
using Helpers::AdEventResult;
using Helpers::AdEventType;
using Helpers::AppLovinManager;
using Helpers::GameRewardedAdButton;
using Lines = std::vector<std::string>;

// Rewarded videos allowed whenever one is loaded
class Pacing final : public Helpers::AdTimeManager {
public:
    // Fixed answers keep the pacing independent of save data, so whether a video may be offered
    // depends on loading alone.
    int GetLevelsCompletedCount() const override { return 10; }
    bool HasSeenReviewPrompt() const override { return true; }
    void SaveHasSeenReviewPrompt() override {}
    // Answers false while no manager is set, which is the state between AddComponent and the
    // assignment in StartAds.
    bool IsRewardedAdLoaded() const override { return ads && ads->IsAdReady(AppLovinManager::kRewardedAdId); }
    AppLovinManager* ads = nullptr;
};

// The ad events as short lines: "clicked none rv_test ready=false"
class Analytics final : public Helpers::IAnalyticsManager {
public:
    void SetContext(Helpers::IAnalyticsContext*) override {}
    void Setup() override {}
    void LogAppEvent(const std::string&, const nlohmann::ordered_json&) override {}
    // Turns one event into one line. A closed, canceled interstitial at placement "p" gives "inter
    // closed canceled p"; the ready part is added just when the caller passes an override, so an
    // absent value can be told from false.
    void SendAdEvent(AdEventType type, AdEventAction action, AdEventResult result, const std::string& placement,
                     std::optional<bool> overrideIsReady) override {
        // Both tables are indexed by the enumerators' integer values, so their order must match
        // AdEventAction and AdEventResult. A new enumerator needs a word here, or the index runs
        // past the end.
        static const char* actions[] = {"clicked", "shown", "closed", "failed"};
        static const char* results[] = {"none", "watched", "canceled", "clicked"};
        std::string line = std::string(type == AdEventType::Rewarded ? "" : "inter ") + actions[int(action)] + " " +
                           results[int(result)] + " " + placement;
        if (overrideIsReady) line += *overrideIsReady ? " ready=true" : " ready=false";
        lines.push_back(line);
    }
    void OnGameplayStart() override {}
    void OnLevelCompleted(const BaseEvents::LevelCompletedEvent&) override {}
    void OnLevelRestart(int) override {}
    void SendLevelFinishGameClosed(int) override {}
    // Kept in the order of the calls. Tests compare the whole list, so an unexpected extra event
    // fails them too.
    Lines lines;
};

// Holds the ad stack and one button under test. StartAds and MakeButton fill the pointers, so a
// test calls them before it touches sdk, ads, image or button.
class GameRewardedAdButtonTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        UIFixture::SetUp();
        Data::Configs::RegisterConfigTypes();
        // The services are set after both resets, so these are the ones in force during the test.
        // The lambdas read ads and pacing when called, which lets them be installed here while
        // both are still null.
        Services::Current().analytics = [this]() -> Helpers::IAnalyticsManager* { return &analytics; };
        Services::Current().adMediation = [this] { return ads; };
        Services::Current().adPacing = [this]() -> Helpers::AdTimeManager* { return pacing; };
    }
    void TearDown() override {
        UIFixture::TearDown();
        TestSupport::ResetGameState();
    }

    // The network answers with the next frame; videos last a second
    void StartAds(Sdk::OfflineAdNetwork network = {}, bool allowLoading = true) {
        // The network is the function's own copy. Both lengths are overwritten whatever the caller
        // chose, since the waits in the tests count on one-second videos.
        network.videoSeconds = 1.0f;
        network.interstitialSeconds = 1.0f;
        sdk = Sdk::OfflineAdMediationSdk::WithoutLatency(network);
        Engine::GameObject* go = Engine::GameObject::Create("Ads");
        ads = go->AddComponent<AppLovinManager>();
        AppLovinManager::Setup setup;
        // The fixture keeps ownership and the manager gets a plain pointer, so the SDK has to stay
        // alive for as long as the manager uses it.
        setup.sdk = sdk.get();
        setup.config.appLovinSdkKey = "key";
        setup.config.androidAdIdInterstitial = "inter-unit";
        setup.config.androidAdIdRewarded = "rewarded-unit";
        ads->Configure(std::move(setup));
        ads->CreateOnStart(nullptr);
        // Left out, the manager exists but has no permission to load, which gives a button with no
        // video until the test itself calls AllowLoadingAds.
        if (allowLoading) ads->AllowLoadingAds();
        pacing = go->AddComponent<Pacing>();
        // Assigned before Create, so that pacing can already ask the manager whether a video is
        // loaded.
        pacing->ads = ads;
        pacing->Create(AppLovinManager::kRewardedAdId);
    }

    // A 400 x 200 button in the middle of the screen, with a label beneath when asked
    GameRewardedAdButton* MakeButton(bool withLabel) {
        Engine::GameObject* go = Engine::GameObject::Create("ClaimButton", safeArea->GetTransform());
        go->AddComponent<Engine::RectTransform>()->SetSizeDelta({400, 200});
        image = go->AddComponent<Engine::UiImage>();
        button = go->AddComponent<Engine::Button>();
        // The button tints this image, which is why the tests can read the button's state from the
        // image's colour.
        button->SetTargetGraphic(image);
        Engine::ColorBlock colors;
        // The two colours differ in each channel, so a comparison cannot mistake one for the
        // other.
        colors.normalColor = {1, 1, 1, 1};
        colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
        button->SetColors(colors);
        auto* rv = go->AddComponent<GameRewardedAdButton>();
        // Comes back at the end of the analytics lines, as in "closed watched rv_test".
        rv->placement = "rv_test";
        if (withLabel) {
            // The label finds its settings by address, so they are written as a real file under
            // the fixture's root. The address "config/NoInternetLabelConfig" is this path without
            // its extension.
            std::filesystem::create_directories(root / "config");
            // By these values the hint rises from 0 to 90 in half a second and sinks to 60 in one
            // more, 1.5 s in all. The test of the hint takes its waits from that.
            std::ofstream(root / "config/NoInternetLabelConfig.json")
                << UITest::Json{{"kind", "config"},
                                {"type", "NoInternetLabelConfig"},
                                {"fields",
                                 {{"SpawnPositionInY", 0.0},
                                  {"MaxPositionInY", 90.0},
                                  {"MinPositionInY", 60.0},
                                  {"DurationFromSpawnToMaxYPosition", 0.5},
                                  {"DurationFromMaxToMinYPosition", 1.0}}}};
            // The root moves to the scratch folder once the file is there and closed, before the
            // label that needs it is made.
            Engine::Assets::SetRoot(root.string());
            // Its fields are in place before it wakes, as a template gives them
            Engine::World::ConstructionScope scope;
            Engine::GameObject* labelObject = Engine::GameObject::Create("NoInternet", safeArea->GetTransform());
            labelObject->AddComponent<Engine::RectTransform>()->SetSizeDelta({400, 80});
            auto* text = labelObject->AddComponent<Engine::Text>();
            text->SetText("No video available");
            label = labelObject->AddComponent<UI::Components::NoInternetLabel>();
            label->Label = text;
            label->Config.address = "config/NoInternetLabelConfig";
            // The button learns of its label before the caller runs Create, and the scope ends
            // with this block, so the label is no longer under construction by then.
            rv->noInternetLabel = label;
        }
        return rv;
    }

    // The middle of a 1080 x 1920 screen, where MakeButton and MakeTile place their buttons. A
    // button laid out elsewhere would not be hit.
    void Press() { Tap({540.0f, 960.0f}); }
    // Assumes 60 frames a second. The added half rounds to the nearest frame instead of cutting
    // off: 0.2 s becomes 12.5 and runs 12 frames, 2 s runs 120.
    void RunSeconds(double seconds) { Frames(int(seconds * 60.0 + 0.5)); }

    Analytics analytics;
    std::unique_ptr<Sdk::OfflineAdMediationSdk> sdk;
    AppLovinManager* ads = nullptr;
    Pacing* pacing = nullptr;
    // Points at the image of the button made last; the same goes for the button below. MakeTile
    // replaces both as well.
    Engine::UiImage* image = nullptr;
    Engine::Button* button = nullptr;
    // Stays null unless MakeButton was asked for a label.
    UI::Components::NoInternetLabel* label = nullptr;
};

// One way for a video to end. The action is a plain function pointer, so the lambdas given for it
// cannot capture and get the SDK as their argument.
struct CloseCase {
    const char* name;
    // What the player does once the video is on screen
    void (*act)(Sdk::OfflineAdMediationSdk& sdk);
    // What the owner's close callback must receive. It is kept apart from the reported word
    // because the two can disagree: a clicked ad closed early is unwatched but reported as
    // "clicked".
    bool watched;
    const char* reported;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// The base fixture takes no parameter, so the parameter interface is mixed in here instead of
// deriving from TestWithParam.
class RewardedCloseTest : public GameRewardedAdButtonTest, public ::testing::WithParamInterface<CloseCase> {};

// Two presses in a row start one video; its close tells the owner whether it was watched and
// reports how it ended (a click on the ad counts whatever was watched)
TEST_P(RewardedCloseTest, TwoQuickPressesStartOneVideoWhoseCloseReachesTheOwner) {
    const CloseCase& c = GetParam();
    StartAds();
    GameRewardedAdButton* rv = MakeButton(false);
    int clicks = 0;
    std::vector<bool> closes;
    rv->Create([&] { ++clicks; }, [&](bool watched) { closes.push_back(watched); });
    // Gives the network time to answer the load request; the assertion below stops the test if no
    // video came.
    Frames(3);
    ASSERT_TRUE(rv->IsVideoAvailable());

    Press();
    Press();
    EXPECT_EQ(clicks, 1) << "the second press is ignored while the video is on its way";
    // Short enough to fall within the one-second video, so the action that follows meets it while
    // it is showing.
    RunSeconds(0.2);
    ASSERT_TRUE(sdk->Showing());
    c.act(*sdk);
    // Outlasts what is left of the video, so the case that does nothing reaches its natural end.
    RunSeconds(2.0);
    // Comparing the whole vector also proves that the two presses led to a single close.
    EXPECT_EQ(closes, std::vector<bool>{c.watched});
    // The close is the sole event: a press that was accepted adds no "clicked" line of its own.
    EXPECT_EQ(analytics.lines, Lines{std::string("closed ") + c.reported + " rv_test"});
    EXPECT_FALSE(rv->IsWaitingOnAd());
}

// The four cases cross clicking the ad with closing it early. Closing early decides the flag for
// the owner, while a click decides the reported word.
INSTANTIATE_TEST_SUITE_P(
    Closes, RewardedCloseTest,
    ::testing::Values(CloseCase{"Watched", [](Sdk::OfflineAdMediationSdk&) {}, true, "watched"},
                      CloseCase{"ClosedEarly", [](Sdk::OfflineAdMediationSdk& s) { s.Close(); }, false, "canceled"},
                      CloseCase{"ClickedAndWatched", [](Sdk::OfflineAdMediationSdk& s) { s.Click(); }, true, "clicked"},
                      CloseCase{"ClickedAndClosedEarly",
                                [](Sdk::OfflineAdMediationSdk& s) {
                                    s.Click();
                                    s.Close();
                                },
                                false, "clicked"}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(GameRewardedAdButtonTest, WithoutALabelTheButtonIsGreyedOutUntilAVideoIsLoaded) {
    // Loading is withheld, so the button starts with no video to offer.
    StartAds({}, false);
    GameRewardedAdButton* rv = MakeButton(false);
    int clicks = 0;
    rv->Create([&] { ++clicks; }, nullptr);
    Frames(3);
    EXPECT_FALSE(button->Interactable());
    Press();
    EXPECT_EQ(clicks, 0);

    ads->AllowLoadingAds();
    Frames(3);
    EXPECT_TRUE(button->Interactable());
    // The owner's permission counts too
    rv->SetInteractable(false);
    // A video is loaded by now, so it is the owner's refusal alone that disables the button. Both
    // conditions must hold for it to be pressable.
    EXPECT_FALSE(button->Interactable());
    rv->SetInteractable(true);
    Press();
    // One click in total: the press made while the button was disabled was dropped, not kept for
    // later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(GameRewardedAdButtonTest, WithALabelTheButtonStaysPressableOnlyRecolouredAndPressesShowTheHint) {
    Sdk::OfflineAdNetwork network;
    // No request is filled, so the button never gets a video although loading is allowed.
    network.fillRate = 0.0f;
    StartAds(network);
    GameRewardedAdButton* rv = MakeButton(true);
    int clicks = 0;
    rv->Create([&] { ++clicks; }, nullptr);
    Frames(3);
    // With a label the button has to stay interactable, since a disabled one would swallow the
    // press that brings up the hint. The lack of a video shows in the colour instead.
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(image->GetColor(), button->Colors().disabledColor);
    EXPECT_FALSE(label->IsVisible());

    Press();
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(clicks, 0) << "no video, so the owner hears nothing";
    EXPECT_TRUE(analytics.lines.empty());
    // Fifteen frames are a quarter of a second, halfway through the configured rise of 0.5 s to
    // 90, so a height above 10 leaves room for the shape of the curve.
    Frames(15);
    EXPECT_GT(label->Label->GetColor().a, 0.0f);
    EXPECT_GT(label->Label->GetGameObject()->GetComponent<Engine::RectTransform>()->AnchoredPosition().y, 10.0f)
        << "it rises";
    // Twice the 1.5 s that rise and fall take together.
    RunSeconds(3.0);
    EXPECT_FALSE(label->IsVisible()) << "the hint hides itself at the end of its fall";
    EXPECT_EQ(label->Label->GetColor().a, 0.0f);
}

TEST_F(GameRewardedAdButtonTest, AvailableWithALabelTakesTheNormalColour) {
    StartAds();
    GameRewardedAdButton* rv = MakeButton(true);
    rv->Create(nullptr, nullptr);
    Frames(3);
    EXPECT_EQ(image->GetColor(), button->Colors().normalColor);
    // Here the owner's refusal changes the colour and leaves the button pressable; without a label
    // the same call disables it.
    rv->SetInteractable(false);
    EXPECT_EQ(image->GetColor(), button->Colors().disabledColor);
    EXPECT_TRUE(button->Interactable());
}

// Another ad's request is pending: the offer is reported as not available, the owner's click
// handler still runs, and no close ever comes
TEST_F(GameRewardedAdButtonTest, ARefusedRequestIsReportedNotAvailableAndStillCallsOnClicked) {
    StartAds();
    GameRewardedAdButton* rv = MakeButton(false);
    int clicks = 0;
    int closes = 0;
    rv->Create([&] { ++clicks; }, [&](bool) { ++closes; });
    Frames(3);
    // The interstitial is accepted first and keeps the manager busy, so the button's own request
    // is refused although its video had time to load.
    ASSERT_TRUE(ads->ShowAd(AppLovinManager::kInterstitialAdId, "inter_level_start"));
    Press();
    EXPECT_EQ(clicks, 1);
    // The refusal shows as an explicit ready=false. A press that starts a video leaves no such
    // line.
    EXPECT_EQ(analytics.lines, Lines{"clicked none rv_test ready=false"});
    EXPECT_FALSE(rv->IsWaitingOnAd());
    // Outlasts the one-second interstitial, so its close would be counted if it wrongly reached
    // this button.
    RunSeconds(3.0);
    EXPECT_EQ(closes, 0);
}

TEST_F(GameRewardedAdButtonTest, CreatingTwiceLogsTheErrorOnceAndLeavesOneWatcher) {
    StartAds();
    // The expected error names the button's parent, so the button needs one with a known name.
    Engine::GameObject* window = Engine::GameObject::Create("WinWindow", safeArea->GetTransform());
    auto* windowRect = window->AddComponent<Engine::RectTransform>();
    // Stretched over its whole parent, the window keeps the centred button under the point that
    // Press taps.
    windowRect->SetAnchorMin({0, 0});
    windowRect->SetAnchorMax({1, 1});
    windowRect->SetSizeDelta({0, 0});
    GameRewardedAdButton* rv = MakeButton(false);
    rv->GetTransform()->SetParent(window->GetTransform(), false);
    int closes = 0;
    // Starts before the first Create, so the count of one covers both calls.
    Engine::LogCapture log;
    rv->Create(nullptr, [&](bool) { ++closes; });
    // Both callbacks raise the same counter. If each Create left a watcher behind, one video would
    // count two closes.
    rv->Create(nullptr, [&](bool) { ++closes; });
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "RV Button 'ClaimButton' (parent: 'WinWindow') already created!"));
    Frames(3);
    Press();
    RunSeconds(2.0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(analytics.lines, Lines{"closed watched rv_test"});

    // Destroyed, it hears of no video at all
    rv->Destroy();
    // The ad manager sits on its own object and outlives the button, so it can still play a video
    // for another placement. The count of closes must stay at 1.
    ASSERT_TRUE(ads->ShowAd(AppLovinManager::kRewardedAdId, "rv_other"));
    RunSeconds(2.0);
    EXPECT_EQ(closes, 1);
}

TEST_F(GameRewardedAdButtonTest, TheLoadingObjectsFollowTheWait) {
    StartAds();
    GameRewardedAdButton* rv = MakeButton(false);
    Engine::GameObject* spinner = Engine::GameObject::Create("Spinner", rv->GetTransform());
    Engine::GameObject* icon = Engine::GameObject::Create("Icon", rv->GetTransform());
    rv->m_enableWhileLoading = spinner;
    rv->m_disableWhileLoading = icon;
    rv->Create(nullptr, nullptr);
    // Checked before a frame has run, so Create itself must put both objects into their idle
    // state.
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_TRUE(icon->ActiveSelf());
    Frames(3);
    Press();
    Frames();
    EXPECT_TRUE(spinner->ActiveSelf());
    EXPECT_FALSE(icon->ActiveSelf());
    // Longer than the video, so the wait has ended and both objects must have changed back.
    RunSeconds(2.0);
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_TRUE(icon->ActiveSelf());
}

// A shop tile of one skin, as the shop fills it
class TestTile final : public Engine::Behaviour, public Game::UI::Shop::ISkinElementRole {
public:
    int32_t GetSkinIndex() const override { return skinIndex; }
    // Stays -1, no skin, until MakeTile sets it.
    int32_t skinIndex = -1;
};

// The skin system on a real save-data manager in a scratch folder: skin 2 needs two videos
// and four completed levels, skin 3 is sold for coins
class RVGenericSkinElementTest : public GameRewardedAdButtonTest {
protected:
    void SetUp() override {
        GameRewardedAdButtonTest::SetUp();
        folder = TestSupport::FreshScratchFolder("rv-skins-");
        // The save-data manager must not load before this, or it would use a folder other than the
        // scratch one.
        Engine::Application::SetPersistentDataPath(folder.string());
        auto skin = [](int32_t kind, const char* name, Data::Enums::SkinFlags flags, int32_t required, int32_t videos) {
            Data::Serializables::SkinData data;
            data.m_category = kind;
            data.m_name = name;
            data.m_flags = flags;
            data.m_costCoins = 500;
            data.m_requiredCompletedLevelCount = required;
            data.m_rvWatchCount = videos;
            return data;
        };
        using Data::Enums::SkinFlags;
        // A skin's index is its position in this list, so the order matters: the tests ask for 1,
        // 2 and 3 by number.
        skinsConfig.androidSkinsData = {skin(0, "Classic Trail", SkinFlags::None, 0, 0),
                                        skin(1, "Katana", SkinFlags::None, 0, 0),
                                        skin(1, "Frost Blade", SkinFlags::WatchRV, 4, 2),
                                        skin(1, "Cleaver", SkinFlags::BuyWithCoins, 0, 0)};
        skinsConfig.Init();
        saveData = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skinsConfig);
        skins = Engine::GameObject::Create("SkinSystem")->AddComponent<Game::Skins::SkinSystem>();
        // The skin system and the save data need each other. The system is created on the save
        // data first, then handed back to it, and just after that is anything loaded.
        skins->Create(*saveData, *saveData, skinsConfig, trySkins, nullptr);
        saveData->SetSkinSystem(skins);
        saveData->Create();
        saveData->Load();
        Services::Current().saveDataManager = [this] { return saveData.get(); };
    }
    void TearDown() override {
        // The base fixture is torn down while the persistent path still points at the scratch
        // folder; the folder itself goes last.
        GameRewardedAdButtonTest::TearDown();
        Engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(folder);
    }

    // The construction scope lasts for the whole method, so the skin index and the icon are set
    // before the element wakes. A tile that woke earlier would see the index -1.
    Game::UI::Shop::RVGenericSkinElement* MakeTile(int32_t skinIndex) {
        Engine::World::ConstructionScope scope;
        Engine::GameObject* go = Engine::GameObject::Create("Tile", safeArea->GetTransform());
        go->AddComponent<Engine::RectTransform>()->SetSizeDelta({400, 200});
        image = go->AddComponent<Engine::UiImage>();
        button = go->AddComponent<Engine::Button>();
        button->SetTargetGraphic(image);
        // Stands for the tile's own click action, so a test can tell presses that reach the tile
        // from presses that start a video.
        button->OnClick().AddListener([this] { ++tileClicks; });
        go->AddComponent<TestTile>()->skinIndex = skinIndex;
        auto* element = go->AddComponent<Game::UI::Shop::RVGenericSkinElement>();
        element->m_disableWhileLoading = Engine::GameObject::Create("VideoIcon", go->GetTransform());
        return element;
    }

    std::filesystem::path folder;
    Data::Configs::GameConfig gameConfig;
    Data::Configs::SkinsDataConfig skinsConfig;
    Data::Configs::TrySkinsConfig trySkins;
    // Declared after the configs it was built on, so it is destroyed before them.
    std::unique_ptr<Game::Managers::SaveDataManager> saveData;
    Game::Skins::SkinSystem* skins = nullptr;
    int tileClicks = 0;
};

TEST_F(RVGenericSkinElementTest, ASkinNeedingMoreLevelsShowsADisabledVideoButtonUntilEnoughVideosUnlockIt) {
    StartAds();
    // Written straight into the save data; the tile picks up such a change as frames run, with no
    // call from the test.
    saveData->Data().m_levelCount = 2;
    Game::UI::Shop::RVGenericSkinElement* tile = MakeTile(2);
    Frames(3);
    ASSERT_NE(tile->RewardedButton(), nullptr);
    // Shows that a video is ready, which leaves the level count as the reason the button is
    // disabled.
    EXPECT_TRUE(tile->RewardedButton()->IsVideoAvailable());
    EXPECT_FALSE(button->Interactable()) << "two levels of the four the skin asks for";
    Press();
    EXPECT_EQ(tileClicks, 0);

    saveData->Data().m_levelCount = 4;
    Frames();
    EXPECT_TRUE(button->Interactable());
    // Skin 2 needs two videos. It must still be locked before each press, so neither four levels
    // nor a single video is enough.
    for (int video = 0; video < 2; ++video) {
        EXPECT_FALSE(skins->HasUnlockedSkin(2));
        Press();
        RunSeconds(2.0);
    }
    EXPECT_TRUE(skins->HasUnlockedSkin(2));
    // Leaves time for the video button to be taken off the tile after the unlock.
    Frames(2);
    EXPECT_EQ(tile->RewardedButton(), nullptr);
    EXPECT_EQ(tile->GetGameObject()->GetComponent<GameRewardedAdButton>(), nullptr);
    EXPECT_EQ(analytics.lines,
              (Lines{"closed watched rv_skin_generic_unlock", "closed watched rv_skin_generic_unlock"}));

    // The tile's own button is back: pressable with no video and no video started by it
    saveData->Data().m_levelCount = 0;
    Frames();
    // The count of 0 is below the four levels asked for, yet the button works: the requirement
    // went away with the video button.
    EXPECT_TRUE(button->Interactable());
    // The presses that started videos may have raised the count too, so the check is on the
    // difference.
    int before = tileClicks;
    Press();
    EXPECT_EQ(tileClicks, before + 1);
    EXPECT_FALSE(sdk->Showing());
}

TEST_F(RVGenericSkinElementTest, AnUnwatchedVideoCountsNothingAndOtherTilesGetNoVideoButton) {
    Sdk::OfflineAdNetwork network;
    // The video ends after 0.2 s of its one second, so it closes unwatched without any action from
    // the test.
    network.closeEarlySeconds = 0.2f;
    StartAds(network);
    // Well above the four levels skin 2 asks for, so the button is pressable and the result
    // depends on the video.
    saveData->Data().m_levelCount = 10;
    Game::UI::Shop::RVGenericSkinElement* videoTile = MakeTile(2);
    Frames(3);
    Press();
    RunSeconds(2.0);
    EXPECT_FALSE(skins->HasUnlockedSkin(2));
    EXPECT_EQ(analytics.lines, Lines{"closed canceled rv_skin_generic_unlock"});
    // The skin is still locked, so the tile keeps its video button for another try.
    EXPECT_NE(videoTile->RewardedButton(), nullptr);

    // Skin 1 has no flags and skin 3 is sold for coins; neither carries WatchRV, so the element
    // adds no video button and hides the icon.
    for (int32_t skinIndex : {1, 3}) {
        Game::UI::Shop::RVGenericSkinElement* tile = MakeTile(skinIndex);
        Frames();
        EXPECT_EQ(tile->RewardedButton(), nullptr) << skinIndex;
        EXPECT_FALSE(tile->m_disableWhileLoading->ActiveSelf()) << "the video icon is hidden";
    }
}

}  // namespace
