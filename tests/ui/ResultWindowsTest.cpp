// The windows at a level's end and the offers around it, on their shipped templates, with the
// real rewarded-video buttons over the offline ad network (videos of a second, answers on the
// next frame), the shipped skins and a save record in a scratch folder
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/config/ConfigTypes.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/config/UIPrefabsConfig.h"
#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/save/SaveDataFunctions.h"
#include "core/save/SaveDataManager.h"
#include "core/timescale/TimeScaleComponents.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinSystem.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "services/IAnalyticsManager.h"
#include "services/ads/AdTimeManager.h"
#include "services/ads/AppLovinManager.h"
#include "tests/support/GameplayHarness.h"
#include "ui/UIComponents.h"
#include "ui/components/GameRewardedAdButton.h"
#include "ui/components/NoThanksButton.h"
#include "ui/components/RewardDisplay.h"
#include "ui/components/UIChestElement.h"
#include "ui/components/UISafeArea.h"
#include "ui/components/UIWeaponOption.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/BonusWinWindow.h"
#include "ui/windows/ChestRoomWindow.h"
#include "ui/windows/KeepSkinWindow.h"
#include "ui/windows/LoseWindow.h"
#include "ui/windows/RewardReceivedWindow.h"
#include "ui/windows/WeaponSelectionWindow.h"
#include "ui/windows/WinWindow.h"

namespace {

using Assets::Scripts::Game::BonusWinWindow;
using Assets::Scripts::Game::Reward;
using Assets::Scripts::Game::RewardType;
using Assets::Scripts::Game::WinWindow;
using Data::Configs::UIPrefabsConfig;
using Data::Enums::WeaponType;
using Game::Levels::WeaponOption;
using Helpers::AppLovinManager;
using UI::Windows::ChestRoomWindow;
using UI::Windows::WeaponSelectionWindow;

// Rewarded videos allowed whenever one is loaded
class Pacing final : public Helpers::AdTimeManager {
public:
    // Fixed answers, so the pacing does not hang on the save record or on the review prompt.
    int GetLevelsCompletedCount() const override { return 10; }
    bool HasSeenReviewPrompt() const override { return true; }
    void SaveHasSeenReviewPrompt() override {}
    // Asks the ad manager each time, and says no while none has been set.
    bool IsRewardedAdLoaded() const override { return ads && ads->IsAdReady(AppLovinManager::kRewardedAdId); }
    AppLovinManager* ads = nullptr;
};

// Swallows every report, so that windows can call the service without the tests having to record
// anything.
class Analytics final : public Helpers::IAnalyticsManager {
public:
    void SetContext(Helpers::IAnalyticsContext*) override {}
    void Setup() override {}
    void LogAppEvent(const std::string&, const nlohmann::ordered_json&) override {}
    void SendAdEvent(Helpers::AdEventType, Helpers::AdEventAction, Helpers::AdEventResult, const std::string&,
                     std::optional<bool>) override {}
    void OnGameplayStart() override {}
    void OnLevelCompleted(const BaseEvents::LevelCompletedEvent&) override {}
    void OnLevelRestart(int) override {}
    void SendLevelFinishGameClosed(int) override {}
};

// Counts what the windows queue for the game manager and the skins they unlock
class Heard : public Helpers::IEventListener {
public:
    int continues = 0;
    int retries = 0;
    std::vector<std::string> unlockSources;
    std::vector<int> chestsOpened;
    // Registration lasts exactly as long as the object: it is added for each id here and removed
    // for each id in the destructor.
    Heard() {
        for (uint32_t id : kIds) Helpers::EventManager::AddListener(this, id);
    }
    ~Heard() override {
        for (uint32_t id : kIds) Helpers::EventManager::RemoveListener(this, id);
    }
    // Runs when the bus delivers an event, not when a window queues it. That is why tests let a
    // frame pass before they read the counts. The id is compared before each cast, since the base
    // reference does not tell the type.
    void OnEvent(const BaseEvents::BaseEvent& e) override {
        if (e.id == BaseEvents::WinScreenContinueEvent::ID) ++continues;
        if (e.id == BaseEvents::LoseScreenRetryEvent::ID) ++retries;
        if (e.id == BaseEvents::SkinUnlockedEvent::ID)
            unlockSources.push_back(static_cast<const BaseEvents::SkinUnlockedEvent&>(e).unlockSource);
        if (e.id == BaseEvents::ChestOpenedEvent::ID)
            chestsOpened.push_back(static_cast<const BaseEvents::ChestOpenedEvent&>(e).chestIndex);
    }

private:
    // An event has to be listed here as well as handled in OnEvent; without its id in this list it
    // is never delivered.
    static constexpr uint32_t kIds[] = {BaseEvents::WinScreenContinueEvent::ID, BaseEvents::LoseScreenRetryEvent::ID,
                                        BaseEvents::SkinUnlockedEvent::ID, BaseEvents::ChestOpenedEvent::ID};
};

// Builds the game around the windows on top of the gameplay harness: configs, save record and
// skins first, then the ads and their services, then the canvas with its manager, and a level
// last. Tests open a window by its prefab entry, act on it with taps or by calling its handlers,
// and read the result from the save record, the file on disk and the events heard.
class ResultWindowsTest : public TestSupport::GameplayHarness {
protected:
    // A fixed step of 1/60 s makes times countable: Seconds(1.5f) is about 90 frames.
    ResultWindowsTest() : GameplayHarness(1.0f / 60.0f) {}

    void SetUp() override {
        GameplayHarness::SetUp();
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        // Types are registered before any config or template that names them is loaded.
        Data::Configs::RegisterConfigTypes();
        Engine::RegisterAnimationTypes();
        Engine::RegisterUiComponents();
        UI::RegisterUIComponents();
        Helpers::RegisterTimeScaleComponents();
        Engine::Input::SetScreenSize(1080, 1920);

        // Nine amounts, all different, for the nine chests of the room; the chest test relies on
        // there being no duplicates. A full set of keys is 3.
        gameConfig.m_chestRewardCoinValues = {25, 40, 50, 75, 100, 125, 150, 200, 300};
        gameConfig.m_numKeysForChestRoom = 3;
        gameConfig.m_weaponDataArray.resize(3);
        // Names shown on the weapon tiles; the roulette test reads "Throwing Knife" back from the
        // second one.
        gameConfig.m_weaponDataArray[0].name = "Sword";
        gameConfig.m_weaponDataArray[1].name = "Throwing Knife";
        gameConfig.m_weaponDataArray[2].name = "Laser";

        Engine::DataReport report;
        auto shippedSkins =
            Engine::Assets::LoadConfig<Data::Configs::SkinsDataConfig>("config/SkinsDataConfig", report);
        auto shippedTrySkins =
            Engine::Assets::LoadConfig<Data::Configs::TrySkinsConfig>("config/TrySkinsConfig", report);
        ASSERT_TRUE(shippedSkins && shippedTrySkins) << report.ToString();
        // Copied into the fixture, so each test works on its own configs. Init runs on the copy
        // before the save manager and the skin system are given it.
        skins = *shippedSkins;
        skins.Init();
        trySkins = *shippedTrySkins;
        // The save record and the skin system need each other. The save manager is constructed
        // first, the skin system is created on top of it and handed back, and only then is the
        // record created.
        save = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skins);
        skinSystem = Engine::GameObject::Create("SkinSystem")->AddComponent<Game::Skins::SkinSystem>();
        skinSystem->Create(*save, *save, skins, trySkins, nullptr);
        save->SetSkinSystem(skinSystem);
        save->Create();
        // Writes a first record, so OnDisk() finds a file even in a test where nothing has been
        // saved yet.
        save->Save();

        // Carries the pause behind the reward pop-up, which the keep-skin test reads back as a
        // time scale of 0.
        Engine::GameObject::Create("TimeScale")->AddComponent<Helpers::TimeScaleManager>();
        // The ads also fill in the services, so these are ready before the first window opens.
        StartAds();
        BuildCanvas();
        PlaceLevel("Level");
        Frames(2);
        // The level's coins as its end counts them
        level->SetCollectedCoins(10);
        heard = std::make_unique<Heard>();
    }

    void TearDown() override {
        // The listener leaves the bus before the harness takes the world down.
        heard.reset();
        GameplayHarness::TearDown();
    }

    void StartAds() {
        // Starts from the fixture's network settings and overrides only the video length. A
        // derived fixture can therefore plan failures, provided it does so before SetUp runs.
        Sdk::OfflineAdNetwork network = adNetwork;
        network.videoSeconds = 1.0f;
        sdk = Sdk::OfflineAdMediationSdk::WithoutLatency(network);
        Engine::GameObject* go = Engine::GameObject::Create("Ads");
        ads = go->AddComponent<AppLovinManager>();
        AppLovinManager::Setup setup;
        // A plain pointer: the fixture, not the ad manager, owns the network.
        setup.sdk = sdk.get();
        setup.config.appLovinSdkKey = "key";
        setup.config.androidAdIdInterstitial = "inter-unit";
        setup.config.androidAdIdRewarded = "rewarded-unit";
        ads->Configure(std::move(setup));
        // The order is fixed: the set-up is handed over first, then the manager starts on it, and
        // only then is loading allowed.
        ads->CreateOnStart(nullptr);
        ads->AllowLoadingAds();
        pacing = go->AddComponent<Pacing>();
        pacing->ads = ads;
        pacing->Create(AppLovinManager::kRewardedAdId);
        auto& services = Game::Managers::Services::Current();
        services.analytics = [this]() -> Helpers::IAnalyticsManager* { return &analytics; };
        // By handle: the objects go before the windows when the world is torn down
        Engine::Handle<AppLovinManager> adsHandle = ads;
        Engine::Handle<Pacing> pacingHandle = pacing;
        services.adMediation = [adsHandle] { return adsHandle.Get(); };
        services.adPacing = [pacingHandle]() -> Helpers::AdTimeManager* { return pacingHandle.Get(); };
    }

    void BuildCanvas() {
        Engine::GameObject* canvasObject = Engine::GameObject::Create("UI");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
        Engine::GameObject* area = Engine::GameObject::Create("SafeArea", canvasObject->GetTransform());
        auto* rect = area->AddComponent<Engine::RectTransform>();
        // Anchored to both corners with no extra size, so the safe area covers the whole canvas.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        manager = canvasObject->AddComponent<UI::Managers::UIManager>();
        manager->safeArea = area->AddComponent<Helpers::UISafeArea>();
        // The windows of this work only: the lobby, overlay and shop are other suites' business
        Engine::DataReport report;
        auto shipped = Engine::Assets::LoadConfig<UIPrefabsConfig>("config/UIPrefabsConfig", report);
        ASSERT_TRUE(shipped) << report.ToString();
        // A copy is edited and the loaded config stays whole.
        auto prefabs = std::make_shared<UIPrefabsConfig>(*shipped);
        prefabs->LobbyWindow = {};
        prefabs->GameWindow = {};
        prefabs->ShopWindow = {};
        prefabs->SettingsWindow = {};
        manager->services.config = &gameConfig;
        manager->services.prefabs = prefabs;
        // These ask the save record and the skin system at the moment of the call, so a key or
        // skin gained during a test is seen. The two progress values are references that the skin
        // system fills in.
        manager->services.savedKeys = [this] { return save->Data().m_keys; };
        manager->services.canGiveReward = [this](const Reward& reward) { return save->CanGiveReward(reward); };
        manager->services.nextSkinViaProgress = [this](float& progress, float& prevProgress) {
            return skinSystem->GetNextSkinToUnlockViaProgress(progress, prevProgress, 5);
        };
        // Comes after the services and the prefabs have been set.
        manager->Init(6, 3, 9, nullptr);
    }

    template <class Window>
    Window* OpenUnique(Engine::AssetRef<Engine::Template> UIPrefabsConfig::*key, const char* name) {
        // The member pointer picks the prefab entry and the name is the window's own. EXPECT
        // stands here because ASSERT cannot be used in a function that returns a value; a failure
        // is recorded and null is returned.
        auto prefab = manager->WindowTemplate(key, name);
        EXPECT_TRUE(prefab) << name;
        auto* window = prefab ? dynamic_cast<Window*>(manager->ActivateUniqueUIElement(*prefab)) : nullptr;
        EXPECT_TRUE(window) << name;
        return window;
    }
    template <class Window>
    Window* OpenNew(Engine::AssetRef<Engine::Template> UIPrefabsConfig::*key, const char* name, int layer = 0) {
        // Differs from OpenUnique in adding a permanent element on a layer of the caller's choice
        // instead of activating the unique one.
        auto prefab = manager->WindowTemplate(key, name);
        EXPECT_TRUE(prefab) << name;
        auto* window =
            prefab ? dynamic_cast<Window*>(manager->AddUIElement(*prefab, Helpers::UILifeTime::Permanent, false, layer))
                   : nullptr;
        EXPECT_TRUE(window) << name;
        return window;
    }

    // A tap in the middle of what the object covers on screen, then a frame
    void Click(Engine::GameObject* object) {
        // Ends only this helper when it fails, and the test goes on. The tap goes through the
        // input system, so a button that is covered or locked does not react, whereas a test that
        // calls a handler directly skips that hurdle.
        ASSERT_TRUE(object);
        Engine::Rect rect = object->GetComponent<Engine::RectTransform>()->ScreenRect();
        Engine::InputInjector().Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
        Frames(1);
    }
    // A null component ends in the same assertion as a null object.
    void Click(Engine::Component* component) { Click(component ? component->GetGameObject() : nullptr); }
    // A rewarded-video button pressed, and the video watched (or not) to its close
    void Video(Engine::GameObject* button) {
        Click(button);
        // Covers the one-second video with half a second to spare for the frames in which the
        // network answers.
        Seconds(1.5f);
    }

    // Looks at the whole chain of parents, so an active button in a hidden group is not shown.
    // Null counts as not shown.
    static bool Shown(Engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    static bool Shown(Engine::Component* component) { return component && Shown(component->GetGameObject()); }
    bool IsSkipped(int skin) const {
        // The getter is not const, hence the cast; the list is only read.
        auto& list = const_cast<Game::Managers::SaveDataManager&>(*save).GetSkippedFromFullProgressSkins();
        return std::find(list.begin(), list.end(), skin) != list.end();
    }
    bool Owns(int skin) const { return skinSystem->HasUnlockedSkin(skin); }
    // The record as the file holds it
    Assets::Scripts::Game::SaveData OnDisk() const {
        // Reads the file anew on each call, so a payment that was made in memory but not saved is
        // caught. A failed load is reported and gives an empty record, which lets the caller's own
        // checks still run.
        auto loaded = Helpers::SaveDataFunctions::Load(save->FilePath());
        EXPECT_TRUE(loaded);
        return loaded.value_or(Assets::Scripts::Game::SaveData{});
    }
    int Skin(std::string_view name) const {
        // A name that is not found gives a negative index, which is reported here and returned all
        // the same.
        int index = skins.GetSkinIndexByName(name);
        EXPECT_GE(index, 0) << name;
        return index;
    }

    // Left as it is by the plain tests; a derived fixture puts its failures in before SetUp copies
    // it.
    Sdk::OfflineAdNetwork adNetwork;
    Data::Configs::TrySkinsConfig trySkins;
    // Plain pointers in this fixture point to components whose game objects belong to the engine;
    // the network and the listener are owned here.
    Game::Skins::SkinSystem* skinSystem = nullptr;
    std::unique_ptr<Sdk::OfflineAdMediationSdk> sdk;
    AppLovinManager* ads = nullptr;
    Pacing* pacing = nullptr;
    Analytics analytics;
    UI::Managers::UIManager* manager = nullptr;
    // Listening from the end of the set-up, which empties the event bus
    std::unique_ptr<Heard> heard;
};

// ----------------------------------------------------------------------------- win window

// The fifth level of a skin: the bar fills from 80 % to 100 %; the way out is closed until the
// fill ends, then the claim is offered, and declining puts the skin aside and pays the coins
TEST_F(ResultWindowsTest, AFillingBarHoldsTheCloseUntilTheClaimIsOfferedAndDecliningSkipsTheSkin) {
    const int skin = Skin("Frost Blade");
    auto* win = OpenUnique<WinWindow>(&UIPrefabsConfig::WinWindow, "WinWindow");
    win->Create(Reward{RewardType::Skin, 0, skin}, 1.0f, 0.8f);
    Frames(1);
    EXPECT_EQ(win->CurrentView(), WinWindow::View::Default);
    EXPECT_TRUE(Shown(win->progressBarRoot.Get()));
    // Both ways out are tried while the bar is still filling, the button and the direct call, and
    // neither may queue a continue or pay.
    Click(win->nextButton.Get());
    win->CloseAction();
    EXPECT_EQ(heard->continues, 0) << "the claim must be seen first";
    EXPECT_EQ(save->GetCoins(), 0);

    // The margin of 0.1 s puts the check just behind the end of the fill.
    Seconds(win->fillBarDuration + 0.1f);
    EXPECT_EQ(win->CurrentView(), WinWindow::View::FullProgress);
    EXPECT_EQ(win->ShownPercentage(), 100);
    EXPECT_TRUE(Shown(win->claimButton.Get()));
    EXPECT_FALSE(win->noThanksButton->IsShowed());
    // The no-thanks button needs its 3 s wait and its fade, so 3.7 s leaves room for both.
    Seconds(3.7f);
    ASSERT_TRUE(win->noThanksButton->IsShowed());
    Click(win->noThanksButton.Get());
    Frames(1);
    EXPECT_EQ(heard->continues, 1);
    // The 10 coins are those the set-up gave the level, paid on leaving and not earlier.
    EXPECT_EQ(save->GetCoins(), 10);
    EXPECT_TRUE(IsSkipped(skin));
    EXPECT_FALSE(Owns(skin));
    EXPECT_EQ(OnDisk().m_coins, 10);
}

// The claim watched: the skin is unlocked, equipped and off the skipped list, and the
// window goes on with the next button
TEST_F(ResultWindowsTest, AWatchedClaimUnlocksAndEquipsTheSkin) {
    const int skin = Skin("Frost Blade");
    // Put on the list beforehand, so the check further down proves that claiming removes the skin.
    save->AddSkippedFromFullProgressSkin(skin);
    auto* win = OpenUnique<WinWindow>(&UIPrefabsConfig::WinWindow, "WinWindow");
    win->Create(Reward{RewardType::Skin, 0, skin}, 1.0f, 0.8f);
    // The claim can be pressed only once the bar is full.
    Seconds(win->fillBarDuration + 0.2f);
    Video(win->claimButton.Get());
    EXPECT_EQ(win->CurrentView(), WinWindow::View::Claimed);
    EXPECT_TRUE(Owns(skin));
    EXPECT_EQ(save->GetEquippedSkin(1), skin);
    EXPECT_FALSE(IsSkipped(skin));
    EXPECT_EQ(heard->unlockSources, std::vector<std::string>{WinWindow::kUnlockSource});
    Click(win->nextButton.Get());
    Frames(1);
    EXPECT_EQ(heard->continues, 1);
    // Claiming the skin does not replace the level's coins: they are still paid, once.
    EXPECT_EQ(save->GetCoins(), 10);
}

// The second level of a skin: 20 % to 40 %, the instant-skin offer, and the no-thanks button
// invisible until it fades in from 3 s
TEST_F(ResultWindowsTest, AtFortyPercentTheInstantSkinIsOfferedAndNoThanksFadesInFromThreeSeconds) {
    auto* win = OpenUnique<WinWindow>(&UIPrefabsConfig::WinWindow, "WinWindow");
    win->Create(Reward{RewardType::Skin, 0, Skin("Frost Blade")}, 0.4f, 0.2f);
    Frames(1);
    EXPECT_TRUE(Shown(win->instantSkinButton.Get()));
    EXPECT_FALSE(Shown(win->nextButton.Get()));
    auto* noThanks = win->noThanksButton.Get();
    auto* label = noThanks->label.Get();
    // With the frame above this is about 2.92 s, just short of the fade. The next wait reaches
    // 3.12 s, where the label is partly visible, and the last one 3.42 s, where the fade has to be
    // over.
    Seconds(2.9f);
    EXPECT_EQ(label->Alpha(), 0.0f);
    Seconds(0.2f);
    EXPECT_GT(label->Alpha(), 0.0f);
    EXPECT_LT(label->Alpha(), 1.0f);
    Seconds(0.3f);
    EXPECT_TRUE(noThanks->IsShowed());
    EXPECT_EQ(label->Alpha(), 1.0f);
    EXPECT_EQ(win->ShownPercentage(), 40);
}

// No skin left to earn: no bar, the next button at once, and the coins paid once
TEST_F(ResultWindowsTest, WithoutASkinToEarnTheNextButtonShowsAtOnceAndPaysOnce) {
    auto* win = OpenUnique<WinWindow>(&UIPrefabsConfig::WinWindow, "WinWindow");
    win->Create(std::nullopt, 0.0f, 0.0f);
    Frames(1);
    EXPECT_FALSE(Shown(win->progressBarRoot.Get()));
    EXPECT_TRUE(Shown(win->nextButton.Get()));
    EXPECT_EQ(win->rewardedCoinsLabel->GetText(), "10");
    Click(win->nextButton.Get());
    // A second way out right behind the click: it must neither queue another continue nor raise
    // the 10 coins to 20.
    win->CloseAction();
    Frames(1);
    EXPECT_EQ(heard->continues, 1);
    EXPECT_EQ(save->GetCoins(), 10);
}

// ----------------------------------------------------------------------------- bonus win

// 10 coins, the needle in the middle of the scale (x3), the video watched: 10 + 30 paid once,
// and continue leaves at once
TEST_F(ResultWindowsTest, TheBonusVideoPaysTheMultipliedCoinsOnceAndContinueLeavesAtOnce) {
    auto* bonus = OpenUnique<BonusWinWindow>(&UIPrefabsConfig::BonusWinWindow, "BonusWinWindow");
    Frames(5);
    EXPECT_TRUE(bonus->IsNeedleRunning());
    // Places the needle by hand, as it moves by itself. At 0.5 the multiplier is 3, so the total
    // is 10 + 10 x 3 = 40; BonusCoins() already includes the plain coins.
    bonus->SetNeedlePosition(0.5f);
    EXPECT_FLOAT_EQ(bonus->Multiplier(), 3.0f);
    EXPECT_EQ(bonus->BonusCoins(), 40);
    Video(bonus->_multiplyButton.Get());
    EXPECT_FALSE(bonus->IsNeedleRunning());
    EXPECT_TRUE(bonus->HasReceivedReward());
    EXPECT_EQ(save->GetCoins(), 40);
    EXPECT_EQ(OnDisk().m_coins, 40);
    EXPECT_EQ(bonus->noThanksLabel->GetText(), BonusWinWindow::kContinueText);
    // The same close reported again. Paying a second time would take the total beyond 40.
    bonus->OnRVClosed(true);
    Click(bonus->noThanksButton.Get());
    Frames(1);
    EXPECT_EQ(heard->continues, 1);
    EXPECT_EQ(save->GetCoins(), 40) << "the plain coins come on top of nothing";
}

// Declined: 10 coins at once, the window leaves delayContinue later, a second press meanwhile
// does nothing
TEST_F(ResultWindowsTest, ADeclinedBonusPaysThePlainCoinsAndLeavesAfterTheDelay) {
    auto* bonus = OpenUnique<BonusWinWindow>(&UIPrefabsConfig::BonusWinWindow, "BonusWinWindow");
    Frames(5);
    EXPECT_EQ(bonus->noThanksLabel->GetText(), BonusWinWindow::kNoThanksText);
    Click(bonus->noThanksButton.Get());
    EXPECT_EQ(save->GetCoins(), 10);
    // Plays the second press, while the window is still waiting to leave. If it counted, there
    // would be a second continue or 20 coins.
    bonus->ContinueAction();
    // Checked 0.1 s before the end of the delay and again 0.1 s after it, which pins the moment of
    // leaving between the two.
    Seconds(bonus->delayContinue - 0.1f);
    EXPECT_EQ(heard->continues, 0);
    Seconds(0.2f);
    EXPECT_EQ(heard->continues, 1);
    EXPECT_EQ(save->GetCoins(), 10);
}

TEST_F(ResultWindowsTest, TheMultiplierIsHighestInTheMiddleOfTheScaleAndBonusCoinsRoundHalvesToEven) {
    auto* bonus = OpenUnique<BonusWinWindow>(&UIPrefabsConfig::BonusWinWindow, "BonusWinWindow");
    bonus->coinMultiplierMin = 1.0f;
    bonus->coinMultiplierMax = 3.0f;
    // The values rise in a straight line to the middle and fall again. With 1 at the ends and 3 in
    // the middle, 0.25 and 0.75 both lie halfway and give 1 + 2 x 0.5 = 2.
    EXPECT_FLOAT_EQ(bonus->Multiplier(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(bonus->Multiplier(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(bonus->Multiplier(0.25f), 2.0f);
    EXPECT_FLOAT_EQ(bonus->Multiplier(0.75f), 2.0f);
    // 5 coins at x1.5 = 7.5, which rounds to 8; at x2.5 = 12.5, which rounds to 12
    save->Data().m_coins = 0;
    level->SetCollectedCoins(5);
    // The window opened with 10 coins is put away, so the one that replaces it starts with the
    // level already at 5.
    manager->DeactivateUIElement(bonus);
    Frames(1);
    bonus = OpenUnique<BonusWinWindow>(&UIPrefabsConfig::BonusWinWindow, "BonusWinWindow");
    // Two halves are needed to tell the rounding apart: rounding halves up would also turn 7.5
    // into 8, but it would turn 12.5 into 13.
    bonus->coinMultiplierMin = 1.5f;
    bonus->coinMultiplierMax = 2.5f;
    bonus->SetNeedlePosition(0.0f);
    EXPECT_EQ(bonus->BonusCoins(), 5 + 8);
    bonus->SetNeedlePosition(0.5f);
    EXPECT_EQ(bonus->BonusCoins(), 5 + 12);
}

// ----------------------------------------------------------------------------- lose window

TEST_F(ResultWindowsTest, RetryQueuesOneRestart) {
    auto* lose = OpenUnique<Assets::Scripts::Game::LoseWindow>(&UIPrefabsConfig::LoseWindow, "LoseWindow");
    Frames(2);
    Click(lose->retryButton.Get());
    // The second retry follows before the count is read, so one restart shows that it was ignored.
    lose->Retry();
    Frames(1);
    EXPECT_EQ(heard->retries, 1);
}

// A video the button stops waiting for without a close (the network gave up) leaves the
// window usable, as after a video not watched, instead of waiting for ever
TEST_F(ResultWindowsTest, AVideoThatNeverClosesGivesTheButtonsBack) {
    auto* lose = OpenUnique<Assets::Scripts::Game::LoseWindow>(&UIPrefabsConfig::LoseWindow, "LoseWindow");
    Frames(2);
    auto* skip = lose->skinButton->GetComponent<Helpers::GameRewardedAdButton>();
    // A plain click and not Video(), so the ad is still running when the button component goes.
    Click(skip);
    EXPECT_FALSE(lose->retryButton->Interactable());
    // Removes the component in the middle of its wait, so the window hears that the wait is over
    // without any close of the video.
    skip->Destroy();
    Frames(1);
    EXPECT_TRUE(lose->retryButton->Interactable());
    Click(lose->retryButton.Get());
    Frames(1);
    EXPECT_EQ(heard->retries, 1);
    // Still waiting to start: the abandoned video must not have turned the level into a win.
    EXPECT_EQ(level->State(), Game::Levels::LevelState::WaitingToStart);
}

// A watched skip video turns the loss into a win, and the win sequence runs: the keep-skin
// offer for the try skin, the chest room for the full set of keys, then the win window
TEST_F(ResultWindowsTest, ASkipVideoRunsTheKeepSkinChestAndWinScreens) {
    const int trySkin = Skin("Frost Blade");
    // The level reports its end while it has a player
    PlacePlayer({0, 0, 0}, {TestSupport::PlayerParts::Shape::None, false, false});
    // The skin tried in this level is what brings up the keep-skin offer; the three keys added
    // next are a full set and bring up the chest room.
    level->SetTrySkinIndex(trySkin);
    save->AddKeys(3, 0.0f);
    Frames(2);
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::LevelFailedEvent>());
    // The lose window does not open with the event, so it gets 1.2 s to come up.
    Seconds(1.2f);
    auto* lose = dynamic_cast<Assets::Scripts::Game::LoseWindow*>(manager->GetUIElement("LoseWindow"));
    ASSERT_TRUE(lose) << "state " << int(level->State());
    ASSERT_TRUE(lose->IsActiveAndEnabled());
    Video(lose->skinButton.Get());
    Seconds(0.5f);
    EXPECT_EQ(level->State(), Game::Levels::LevelState::Win);

    auto* keep = dynamic_cast<UI::Windows::KeepSkinWindow*>(manager->GetUIElement("KeepSkinWindow"));
    ASSERT_TRUE(keep);
    EXPECT_EQ(keep->GetReward(), (Reward{RewardType::Skin, 0, trySkin}));
    // The screens come one at a time: the chest room waits for the keep-skin window to close, and
    // the win window waits for the chest room.
    EXPECT_FALSE(manager->GetUIElement("ChestRoomWindow"));
    Click(keep->m_buttonClose.Get());
    Frames(2);
    auto* room = dynamic_cast<ChestRoomWindow*>(manager->GetUIElement("ChestRoomWindow"));
    ASSERT_TRUE(room);
    EXPECT_FALSE(Shown(manager->GetUIElement("WinWindow")));
    room->OnClickedClose();
    Frames(2);
    EXPECT_TRUE(Shown(manager->GetUIElement("WinWindow")));
    EXPECT_EQ(save->Data().m_keys, 3) << "keys not spent stay saved";
}

// ----------------------------------------------------------------------------- chest room

// Three keys open three chests; the fourth tap is an error; the close button fades in 3 s
// after the third and the refill is offered; a watched refill gives three keys, hides the
// close button and the refill until the keys are used up again
TEST_F(ResultWindowsTest, ThreeKeysOpenThreeChestsAndTheRefillGivesThreeMore) {
    save->AddKeys(3, 0.0f);
    auto* room = OpenNew<ChestRoomWindow>(&UIPrefabsConfig::ChestRoomWindow, "ChestRoomWindow");
    Frames(30);
    ASSERT_EQ(room->m_chestElements.size(), 9u);
    // With keys in hand the refill must not be on offer.
    EXPECT_FALSE(Shown(room->m_rvButtonGetKeys.Get()));
    int64_t coinsBefore = save->GetCoins();
    // Adds up coin chests only. A chest with a skin pays no coins, so the sum holds wherever the
    // skin happens to lie.
    int64_t paid = 0;
    for (int i = 0; i < 3; ++i) {
        auto* chest = room->m_chestElements[size_t(i)].Get();
        Click(chest);
        EXPECT_TRUE(chest->Opened());
        if (chest->GetReward().type == RewardType::Coins) paid += chest->GetReward().currencyAmount;
    }
    EXPECT_EQ(save->Data().m_keys, 0);
    EXPECT_EQ(save->GetCoins() - coinsBefore, paid);
    // Lets the bus deliver the queued chest events, whose indexes must match the order of the
    // taps.
    Frames(1);
    EXPECT_EQ(heard->chestsOpened, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CountSounds("open_chest"), 3);

    // No key is left: the tap may only make the error sound, and the chest stays shut.
    Click(room->m_chestElements[3].Get());
    EXPECT_EQ(CountSounds("button_click_error"), 1);
    EXPECT_FALSE(room->m_chestElements[3]->Opened());
    EXPECT_TRUE(Shown(room->m_rvButtonGetKeys.Get()));
    // Counted from the third chest this is still under 3 s, as only a few frames have passed since
    // then. Another second covers the wait and the fade.
    Seconds(2.8f);
    EXPECT_FALSE(room->closeButton->IsShowed());
    Seconds(1.0f);
    EXPECT_TRUE(room->closeButton->IsShowed());

    Video(room->m_rvButtonGetKeys.Get());
    EXPECT_EQ(save->Data().m_keys, 3);
    EXPECT_EQ(OnDisk().m_keys, 3);
    EXPECT_FALSE(room->closeButton->IsShowed());
    EXPECT_FALSE(Shown(room->m_rvButtonGetKeys.Get()));
    // The close button is hidden again at this point, so its handler is called instead of tapping
    // it.
    room->OnClickedClose();
    Frames(2);
    EXPECT_FALSE(manager->GetUIElement("ChestRoomWindow"));
    EXPECT_EQ(save->Data().m_keys, 3);
}

// One chest holds a sword skin while one can be drawn; opening it unlocks and equips it
// from the chest room; the coin amounts are all different entries of the list
TEST_F(ResultWindowsTest, TheSkinChestUnlocksAndEquipsItsSkinFromTheChestRoom) {
    save->Data().m_levelCount = 100;
    save->AddKeys(3, 0.0f);
    auto* room = OpenNew<ChestRoomWindow>(&UIPrefabsConfig::ChestRoomWindow, "ChestRoomWindow");
    Frames(2);
    UI::Components::UIChestElement* skinChest = nullptr;
    std::vector<int> amounts;
    // Sorts the chests into the one with a skin and the amounts of the others; a second skin chest
    // fails the check inside the loop.
    for (const auto& chest : room->m_chestElements) {
        if (chest->GetReward().type == RewardType::Skin) {
            EXPECT_FALSE(skinChest) << "one skin chest";
            skinChest = chest.Get();
        } else {
            amounts.push_back(chest->GetReward().currencyAmount);
        }
    }
    ASSERT_TRUE(skinChest);
    std::sort(amounts.begin(), amounts.end());
    // After sorting, equal amounts would be neighbours, so finding no equal pair proves that all
    // of them differ.
    EXPECT_EQ(std::adjacent_find(amounts.begin(), amounts.end()), amounts.end());
    EXPECT_TRUE(Shown(room->m_objTopPrice.Get()));
    EXPECT_FALSE(Shown(room->m_objAllSkinsUnlocked.Get()));
    // Read before the tap, so the checks do not depend on what the chest holds once it is open.
    const int skin = skinChest->GetReward().skinIndex;
    Click(skinChest);
    Frames(1);
    EXPECT_TRUE(Owns(skin));
    EXPECT_EQ(save->GetEquippedSkin(1), skin);
    EXPECT_EQ(heard->unlockSources, std::vector<std::string>{ChestRoomWindow::kUnlockSource});
}

TEST_F(ResultWindowsTest, WithNoSwordSkinToDrawEveryChestHoldsCoins) {
    save->Data().m_levelCount = 0;
    // Unlocks each skin the draw could pick, before the room opens and fills its chests.
    for (int skin : skinSystem->GetSkinsForRandomUnlock(1)) skinSystem->UnlockSkin(skin, "test");
    save->AddKeys(3, 0.0f);
    auto* room = OpenNew<ChestRoomWindow>(&UIPrefabsConfig::ChestRoomWindow, "ChestRoomWindow");
    Frames(2);
    for (const auto& chest : room->m_chestElements) EXPECT_EQ(chest->GetReward().type, RewardType::Coins);
    EXPECT_FALSE(Shown(room->m_objTopPrice.Get()));
    EXPECT_TRUE(Shown(room->m_objAllSkinsUnlocked.Get()));
}

// ----------------------------------------------------------------------------- weapon selection

TEST_F(ResultWindowsTest, TheRouletteNeverStopsOnTheSwordAndOnLaserLevelsNotOnTheKnife) {
    // The expected stops follow from counting the tiles from 0 and moving on past a barred one.
    // With 19 steps the last tile is 18, and 18 mod 3 = 0 is the sword, so it moves to 1, the
    // knife; on a laser level it moves once more, to 2. With 18 steps the last tile is 17, and 17
    // mod 3 = 2 is the laser, which is allowed on either kind of level.
    const std::vector<WeaponOption> options = {{WeaponType::Sword}, {WeaponType::ThrowingKnife}, {WeaponType::Laser}};
    struct Case {
        int steps;
        bool laserLevel;
        int stop;
    };
    for (Case c : {Case{18, false, 2}, Case{18, true, 2}, Case{19, false, 1}, Case{19, true, 2}, Case{20, false, 1},
                   Case{22, true, 2}})
        EXPECT_EQ(WeaponSelectionWindow::RouletteStop(options, c.steps, c.laserLevel), c.stop)
            << c.steps << " steps" << (c.laserLevel ? " on a laser level" : "");
}

// The attract cycle steps every 0.75 s; a watched video runs the roulette, which on a laser
// level with r = 19 skips the sword and the knife and equips the laser, then leaves
TEST_F(ResultWindowsTest, AWatchedVideoRunsTheRouletteAndEquipsWhereItStops) {
    // Makes the current level one of the laser levels, where the knife is barred as well.
    gameConfig.LevelIndexesToSelectLaserAsAbility = {levelIndex};
    auto* window = OpenNew<WeaponSelectionWindow>(&UIPrefabsConfig::WeaponSelectionWindow, "WeaponSelectionWindow", 2);
    window->ShowOptions({{WeaponType::Sword}, {WeaponType::ThrowingKnife}, {WeaponType::Laser}});
    // A handle becomes empty when its object is destroyed, so the end of the test can ask about
    // the window; a plain pointer would dangle there.
    Engine::Handle<WeaponSelectionWindow> handle = window;
    ASSERT_EQ(window->Elements().size(), 3u);
    EXPECT_EQ(window->Elements()[1]->m_textName->GetText(), "Throwing Knife");
    Frames(1);
    // Gives the index of the highlighted tile, or -1 when none is lit.
    auto highlighted = [&] {
        int at = -1;
        for (size_t i = 0; i < window->Elements().size(); ++i)
            if (window->Elements()[i]->Highlighted()) at = int(i);
        return at;
    };
    EXPECT_EQ(highlighted(), 0);
    // Past one step of 0.75 s but short of the second at 1.5 s, so the highlight has moved by
    // exactly one tile.
    Seconds(0.8f);
    EXPECT_EQ(highlighted(), 1);
    EXPECT_TRUE(manager->GetUIElement("WeaponSelectionWindow"));

    // Started directly and without a video, which fixes the number of steps; from the button the
    // stop would be left to chance.
    window->StartRoulette(19);
    // The 19 steps become 21, one more to pass the sword and one to pass the knife. At 0.1 s each
    // they take 2.1 s, and 0.05 s more lands in the first dark phase of the blink.
    Seconds(21 * 0.1f + 0.05f);
    EXPECT_EQ(highlighted(), -1) << "the blink starts dark";
    EXPECT_EQ(CountSounds("weapon_selection_tick"), 21);
    EXPECT_EQ(CountSounds("weapon_selection_end"), 1);
    window->CloseAction();
    EXPECT_TRUE(manager->GetUIElement("WeaponSelectionWindow")) << "no way out once the roulette runs";
    // Lets the blink run out; only then is the weapon equipped and saved and the window closed.
    Seconds(2.1f);
    EXPECT_EQ(save->Data().m_equippedWeaponType, WeaponType::Laser);
    EXPECT_EQ(OnDisk().m_equippedWeaponType, WeaponType::Laser);
    EXPECT_FALSE(manager->GetUIElement("WeaponSelectionWindow"));
    // The manager forgets the window as soon as it closes, while the object lives on until its
    // closing animation is done.
    Seconds(0.5f);
    EXPECT_FALSE(handle.Get()) << "destroyed once its close has played";
}

// ----------------------------------------------------------------------------- keep skin

// The video keeps the try skin: unlocked and equipped, then the reward pop-up for 1 s of real
// time with the game paused, and the window gone
TEST_F(ResultWindowsTest, TheKeepSkinVideoUnlocksEquipsAndShowsThePopUpWithTheGamePaused) {
    const int skin = Skin("Frost Blade");
    auto* keep = OpenNew<UI::Windows::KeepSkinWindow>(&UIPrefabsConfig::KeepSkinWindow, "KeepSkinWindow");
    keep->Enable(Reward{RewardType::Skin, 0, skin});
    Frames(2);
    EXPECT_EQ(keep->headerText->GetText(), "KEEP SKIN!");
    Click(keep->m_rvButton.Get());
    // Shorter than Video(), because waiting 1.5 s would use up half of the pop-up's single second.
    Seconds(1.05f);
    EXPECT_TRUE(Owns(skin));
    EXPECT_EQ(save->GetEquippedSkin(1), skin);
    EXPECT_EQ(heard->unlockSources, std::vector<std::string>{"rv_keep_skin"});
    EXPECT_FALSE(manager->GetUIElement("KeepSkinWindow"));
    auto* popUp =
        dynamic_cast<Assets::Scripts::Game::RewardReceivedWindow*>(manager->GetUIElement("RewardReceivedWindow"));
    ASSERT_TRUE(popUp);
    Frames(1);
    // With the time scale at 0 a countdown in game time would stand still, so the pop-up going
    // away below proves that it counts real time.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // At 0.8 s the pop-up must still be there, and 0.3 s later, at 1.1 s, it must have gone.
    Seconds(0.8f);
    EXPECT_TRUE(manager->GetUIElement("RewardReceivedWindow"));
    Seconds(0.3f);
    EXPECT_FALSE(manager->GetUIElement("RewardReceivedWindow"));
    Frames(1);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// ----------------------------------------------------------------------------- no reward twice

// Each offer through the ad network's failures: a show that fails, a video closed before its
// end, and the close reported twice. Nothing is paid for a video not watched, and a watched
// one pays once, as the save file shows
enum class Failure { FailsToShow, ClosedEarly, ClosedTwice };
// TrialName() uses the values as indexes into its list of names, so a new offer has to be added in
// both places and in AllTrials().
enum class Offer { Claim, InstantSkin, Bonus, Refill, KeepSkin, SkipLevel, Roulette };

// One offer paired with one way for its video to go wrong.
struct Trial {
    Offer offer;
    Failure failure;
};

// Repeats the set-up of the window tests for each trial; the interface adds the parameter to a
// fixture that has none of its own.
class RewardOnceTest : public ResultWindowsTest, public ::testing::WithParamInterface<Trial> {
protected:
    void SetUp() override {
        switch (GetParam().failure) {
            // The failure goes into the settings before the base set-up starts the network from
            // them. The first show fails, or a video of 1 s closes at 0.5 s. A double close needs
            // no setting, because Offer() makes it by hand.
            case Failure::FailsToShow: adNetwork.failShows = {1}; break;
            case Failure::ClosedEarly: adNetwork.closeEarlySeconds = 0.5f; break;
            case Failure::ClosedTwice: break;
        }
        ResultWindowsTest::SetUp();
    }
    // A show that fails is tried again, and that video is watched
    bool Watched() const { return GetParam().failure != Failure::ClosedEarly; }

    // The button pressed and the video run to its close; a duplicate close reaches the window
    // the way the button reports one
    template <class Window>
    void Offer(Window* window, Engine::GameObject* button) {
        Video(button);
        // Calls the window after the video is over, so this helper suits windows that are still
        // alive by then.
        if (GetParam().failure == Failure::ClosedTwice) window->OnRVClosed(true);
        Frames(1);
    }
};

TEST_P(RewardOnceTest, AnOfferPaysOnlyForAWatchedVideoAndOnlyOnce) {
    const int skin = Skin("Frost Blade");
    switch (GetParam().offer) {
        // The fixture also has a method named Offer, but in front of :: C++ looks for types and
        // namespaces alone, so the cases still mean the enum.
        case Offer::Claim:
        case Offer::InstantSkin: {
            bool claim = GetParam().offer == Offer::Claim;
            auto* win = OpenUnique<WinWindow>(&UIPrefabsConfig::WinWindow, "WinWindow");
            // A full bar offers the claim and one at 40 % the instant skin; the rest of the trial
            // is the same for both.
            win->Create(Reward{RewardType::Skin, 0, skin}, claim ? 1.0f : 0.4f, claim ? 0.8f : 0.2f);
            Seconds(win->fillBarDuration + 0.2f);
            Offer(win, (claim ? win->claimButton : win->instantSkinButton).Get());
            EXPECT_EQ(Owns(skin), Watched());
            EXPECT_EQ(IsSkipped(skin), !Watched()) << "a video not watched puts the skin aside";
            // Gives the no-thanks button time to fade in, since it is the way out after an
            // unwatched video.
            Seconds(3.5f);
            // The cast gives both arms of the conditional one common type, as the two buttons are
            // of different classes.
            Click(Watched() ? static_cast<Engine::Component*>(win->nextButton.Get()) : win->noThanksButton.Get());
            // Tries to leave again after the click; the continue and the 10 coins must still count
            // once.
            win->CloseAction();
            Frames(1);
            EXPECT_EQ(heard->continues, 1);
            EXPECT_EQ(OnDisk().m_coins, 10);
            break;
        }
        case Offer::Bonus: {
            auto* bonus = OpenUnique<BonusWinWindow>(&UIPrefabsConfig::BonusWinWindow, "BonusWinWindow");
            Frames(3);
            bonus->SetNeedlePosition(0.5f);
            Offer(bonus, bonus->_multiplyButton.Get());
            // Before the player leaves, an unwatched video has paid nothing at all, not even the
            // plain 10 coins.
            EXPECT_EQ(save->GetCoins(), Watched() ? 40 : 0);
            Click(bonus->noThanksButton.Get());
            bonus->ContinueAction();
            // Needed when the offer was declined, as the window then leaves only after its delay;
            // the watched case has already gone.
            Seconds(bonus->delayContinue + 0.2f);
            EXPECT_EQ(heard->continues, 1);
            EXPECT_EQ(save->GetCoins(), Watched() ? 40 : 10);
            EXPECT_EQ(OnDisk().m_coins, Watched() ? 40 : 10);
            break;
        }
        case Offer::Refill: {
            // A single key, used up on the first chest, makes the refill appear.
            save->AddKeys(1, 0.0f);
            auto* room = OpenNew<ChestRoomWindow>(&UIPrefabsConfig::ChestRoomWindow, "ChestRoomWindow");
            Frames(2);
            Click(room->m_chestElements[0].Get());
            Frames(1);
            Offer(room, room->m_rvButtonGetKeys.Get());
            // The refill adds 3 to an empty purse, so a second payment would show as 6.
            EXPECT_EQ(save->Data().m_keys, Watched() ? 3 : 0);
            EXPECT_EQ(OnDisk().m_keys, Watched() ? 3 : 0);
            Seconds(3.5f);
            // The close button comes up only if the keys are still used up; a refill that was paid
            // keeps it hidden.
            EXPECT_EQ(room->closeButton->IsShowed(), !Watched());
            break;
        }
        case Offer::KeepSkin: {
            auto* keep = OpenNew<UI::Windows::KeepSkinWindow>(&UIPrefabsConfig::KeepSkinWindow, "KeepSkinWindow");
            keep->Enable(Reward{RewardType::Skin, 0, skin});
            Frames(2);
            // This window may be destroyed once its reward is paid. The trial therefore goes
            // without Offer() and repeats the close only if the handle still leads to a window.
            Engine::Handle<UI::Windows::KeepSkinWindow> handle = keep;
            Video(keep->m_rvButton.Get());
            if (GetParam().failure == Failure::ClosedTwice && handle.Get()) handle->OnRVClosed(true);
            Frames(1);
            EXPECT_EQ(Owns(skin), Watched());
            EXPECT_EQ(bool(manager->GetUIElement("KeepSkinWindow")), !Watched());
            EXPECT_EQ(heard->unlockSources.size(), Watched() ? 1u : 0u);
            break;
        }
        case Offer::SkipLevel: {
            // The level needs a player before it reports its end, so without one the win could not
            // happen.
            PlacePlayer({0, 0, 0}, {TestSupport::PlayerParts::Shape::None, false, false});
            auto* lose = OpenUnique<Assets::Scripts::Game::LoseWindow>(&UIPrefabsConfig::LoseWindow, "LoseWindow");
            Frames(2);
            int wins = 0;
            Offer(lose, lose->skinButton.Get());
            if (level->State() == Game::Levels::LevelState::Win) ++wins;
            EXPECT_EQ(wins, Watched() ? 1 : 0);
            EXPECT_EQ(Shown(lose), !Watched());
            // After an unwatched video the window has to stay usable, which the retry proves.
            if (!Watched()) {
                Click(lose->retryButton.Get());
                Frames(1);
                EXPECT_EQ(heard->retries, 1);
            }
            break;
        }
        case Offer::Roulette: {
            auto* window =
                OpenNew<WeaponSelectionWindow>(&UIPrefabsConfig::WeaponSelectionWindow, "WeaponSelectionWindow", 2);
            window->ShowOptions({{WeaponType::Sword}, {WeaponType::ThrowingKnife}, {WeaponType::Laser}});
            Frames(2);
            Offer(window, window->m_rvUnlockRandom.Get());
            EXPECT_EQ(window->HasReceivedReward(), Watched());
            // Long enough for the whole roulette and its blink, and for a second roulette to be
            // heard if one had started.
            Seconds(5.0f);
            EXPECT_EQ(CountSounds("weapon_selection_end"), Watched() ? 1 : 0) << "one roulette";
            // The roulette does not stop on the sword, so another weapon in the file means that it
            // ran and was saved.
            EXPECT_EQ(OnDisk().m_equippedWeaponType != WeaponType::Sword, Watched());
            break;
        }
    }
    // Checked after every offer: the file lists the skin once if it is owned and not at all
    // otherwise, so a double unlock shows as a count of 2.
    const auto disk = OnDisk();
    ASSERT_TRUE(disk.m_unlockedGenericSkins);
    const auto& owned = *disk.m_unlockedGenericSkins;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), skin), Owns(skin) ? 1 : 0);
}

std::string TrialName(const ::testing::TestParamInfo<Trial>& info) {
    // Both lists follow the order of their enums. A trial of Refill and ClosedEarly takes entries
    // 3 and 1 and is named "RefillClosedEarly".
    static const char* offers[] = {"Claim", "InstantSkin", "Bonus", "Refill", "KeepSkin", "SkipLevel", "Roulette"};
    static const char* failures[] = {"FailsToShow", "ClosedEarly", "ClosedTwice"};
    return std::string(offers[int(info.param.offer)]) + failures[int(info.param.failure)];
}

std::vector<Trial> AllTrials() {
    // Pairs each of the 7 offers with each of the 3 failures, which makes 21 trials.
    std::vector<Trial> trials;
    for (Offer offer : {Offer::Claim, Offer::InstantSkin, Offer::Bonus, Offer::Refill, Offer::KeepSkin,
                        Offer::SkipLevel, Offer::Roulette})
        for (Failure failure : {Failure::FailsToShow, Failure::ClosedEarly, Failure::ClosedTwice})
            trials.push_back({offer, failure});
    return trials;
}

INSTANTIATE_TEST_SUITE_P(Offers, RewardOnceTest, ::testing::ValuesIn(AllTrials()), TrialName);

}  // namespace
