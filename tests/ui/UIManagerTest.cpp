#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/GameConfig.h"
#include "core/events/LevelEvents.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "sdk/IUserConsent.h"
#include "tests/ui/UIFixture.h"

namespace {

using Assets::Scripts::Game::Reward;
using Assets::Scripts::Game::RewardType;
using Helpers::UIElement;
using Helpers::UILifeTime;
using UI::Managers::UIManager;

bool ButtonsInteractable(const UIElement* element) {
    for (auto* button : element->GetGameObject()->GetComponentsInChildren<Engine::Button>(true))
        if (!button->Interactable()) return false;
    return element->Interactable;
}

class UIManagerTest : public UITest::UIFixture {};

// A consent module whose flow the case ends
class HeldConsent : public Sdk::IUserConsent {
public:
    void StartFlow(std::function<void()> onFlowFinished) override { finish = std::move(onFlowFinished); }
    bool GdprConsent() const override { return false; }
    bool NeedShowCmpButton() const override { return false; }
    Engine::Task<void> ShowCmpFromSettings() override { return Engine::CompletedTask(); }
    Engine::Task<void> ShowGdprDialog(bool) override { return Engine::CompletedTask(); }
    std::function<void()> finish;
};

// The game waits at boot until the player has been through the consent flow
TEST_F(UIManagerTest, InitStartsTheConsentFlowAndThePrivacyStepEndsWithIt) {
    HeldConsent consent;
    manager->Init(6, 3, 9, &consent);
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_FALSE(manager->IsPrivacyPolicyDone());
    Frames(30);
    EXPECT_FALSE(manager->IsPrivacyPolicyDone()) << "the flow has not ended";
    ASSERT_TRUE(consent.finish);
    consent.finish();
    EXPECT_TRUE(manager->IsPrivacyPolicyDone());
    EXPECT_EQ(manager->PopupWindowCount(), 0);
    EXPECT_FALSE(manager->IsInWeaponSelection());
}

class StackTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        manager->Init(6, 3, 9, nullptr);
        lobby = manager->ActivateUniqueUIElement(*Window("Lobby"), UILifeTime::Permanent, false, 0);
        shop = manager->ActivateUniqueUIElement(*Window("Shop"), UILifeTime::Permanent, false, 3);
        ASSERT_TRUE(lobby && shop);
    }
    UIElement* Box() { return manager->AddUIElement(*Window("Box"), UILifeTime::Permanent, true, 6); }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (Engine::Transform* child : safeArea->GetTransform()->Children())
            names.push_back(child->GetGameObject()->Name());
        return names;
    }
    UIElement* lobby = nullptr;
    UIElement* shop = nullptr;
};

// A message box over the shop over the lobby: both below lose their input while it is open;
// closing it gives the shop its input back and, the shop not blocking, the lobby too
TEST_F(StackTest, AMessageBoxOverAPopupOverTheLobbyBlocksAndUnblocksInOrder) {
    UIElement* box = Box();
    EXPECT_FALSE(ButtonsInteractable(lobby));
    EXPECT_FALSE(ButtonsInteractable(shop));
    EXPECT_TRUE(ButtonsInteractable(box));
    EXPECT_EQ(Order(), (std::vector<std::string>{"Lobby", "Shop", "Box"}));
    EXPECT_EQ(manager->PopupWindowCount(), 2);
    manager->RemoveUIElement(box);
    EXPECT_TRUE(ButtonsInteractable(shop));
    EXPECT_TRUE(ButtonsInteractable(lobby));
    EXPECT_EQ(manager->PopupWindowCount(), 1);
    EXPECT_EQ(manager->GetUIElement("Box"), nullptr);
}

// Closing a blocking element re-enables the elements below it only down to the next one that
// blocked
TEST_F(StackTest, UnblockingStopsAtTheNextBlockingElementBelow) {
    UIElement* blockingShop = manager->AddUIElement(*Window("Picker"), UILifeTime::Permanent, true, 3);
    UIElement* box = Box();
    EXPECT_FALSE(ButtonsInteractable(blockingShop));
    manager->RemoveUIElement(box);
    EXPECT_TRUE(ButtonsInteractable(blockingShop));
    EXPECT_FALSE(ButtonsInteractable(shop)) << "the picker still covers the shop";
    EXPECT_FALSE(ButtonsInteractable(lobby));
    manager->RemoveUIElement(blockingShop);
    EXPECT_TRUE(ButtonsInteractable(shop));
    EXPECT_TRUE(ButtonsInteractable(lobby));
}

TEST_F(StackTest, LayersDrawInOrderAndTheLastOpenedOfALayerOnTop) {
    manager->AddUIElement(*Window("Combo"), UILifeTime::Permanent, false, 1);
    manager->AddUIElement(*Window("Reward"), UILifeTime::Permanent, false, 5);
    manager->AddUIElement(*Window("Settings"), UILifeTime::Permanent, false, 3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Lobby", "Combo", "Shop", "Settings", "Reward"}));
    // Reshown, the shop goes back on top of its layer
    manager->ActivateUniqueUIElement(*Load("ui/test/Shop"), UILifeTime::Permanent, false, 3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Lobby", "Combo", "Settings", "Shop", "Reward"}));
}

// Reshowing an open unique window does not count it again; closing what is already closed
// never takes the count below 0
TEST_F(StackTest, PopupWindowCountNeverGoesNegative) {
    EXPECT_EQ(manager->PopupWindowCount(), 1);
    manager->ActivateUniqueUIElement(*Load("ui/test/Shop"), UILifeTime::Permanent, false, 3);
    EXPECT_EQ(manager->PopupWindowCount(), 1);
    manager->DeactivateUIElement(shop);
    manager->DeactivateUIElement(shop);
    Frames();
    EXPECT_EQ(manager->PopupWindowCount(), 0);
    manager->DeactivateUIElement(shop);
    manager->RemoveUIElement(nullptr);
    EXPECT_EQ(manager->PopupWindowCount(), 0);
    UIElement* box = Box();
    manager->RemoveUIElement(box);
    manager->RemoveUIElement(box);
    EXPECT_EQ(manager->PopupWindowCount(), 0);
    manager->ActivateUniqueUIElement(*Load("ui/test/Shop"), UILifeTime::Permanent, false, 3);
    EXPECT_EQ(manager->PopupWindowCount(), 1);
}

// A unique window closing with an animation counts again when reshown before its close ends
TEST_F(StackTest, AUniqueWindowReshownWhileClosingCountsAgain) {
    auto prefab = Window("Slow", "TestWindow", {{"m_animationType", "WindowAnimator"}});
    UIElement* slow = manager->ActivateUniqueUIElement(*prefab, UILifeTime::Permanent, false, 3);
    EXPECT_EQ(manager->PopupWindowCount(), 2);
    manager->DeactivateUIElement(slow);
    EXPECT_EQ(manager->PopupWindowCount(), 1);
    EXPECT_TRUE(slow->IsClosing);
    manager->ActivateUniqueUIElement(*prefab, UILifeTime::Permanent, false, 3);
    EXPECT_EQ(manager->PopupWindowCount(), 2);
    Frames(2);
    EXPECT_TRUE(slow->GetGameObject()->ActiveSelf());
}

TEST_F(StackTest, TwoInstancesOfATemplateRegisterOnlyTheFirst) {
    auto prefab = Window("Toast");
    UIElement* first = manager->AddUIElement(*prefab, UILifeTime::Permanent, false, 1);
    UIElement* second = manager->AddUIElement(*prefab, UILifeTime::Permanent, false, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->GetUIElement("Toast"), first);
    manager->RemoveUIElement(second);
    EXPECT_EQ(manager->GetUIElement("Toast"), nullptr);
    EXPECT_FALSE(first->GetGameObject()->IsDestroying());
}

TEST_F(StackTest, ElementsOfTheCurrentSceneGoWhenTheActiveSceneChanges) {
    UIElement* perScene = manager->AddUIElement(*Window("Hint"), UILifeTime::CurrentScene, false, 1);
    Engine::World::SetActiveScene(Engine::World::CreateScene("Next"));
    EXPECT_TRUE(perScene->GetGameObject()->IsDestroying());
    EXPECT_EQ(manager->GetUIElement("Hint"), nullptr);
    EXPECT_FALSE(lobby->GetGameObject()->IsDestroying());
}

// The screens after a level, driven by small stand-in windows: keep-skin offer, chest room,
// win window, lose window
class ResultScreensTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        auto prefabs = std::make_shared<Data::Configs::UIPrefabsConfig>();
        Window("KeepSkin", "TestRewardWindow");
        Window("ChestRoom");
        Window("Win", "TestWinWindow");
        Window("BonusWin");
        Window("Lose");
        prefabs->KeepSkinWindow = {"ui/test/KeepSkin"};
        prefabs->ChestRoomWindow = {"ui/test/ChestRoom"};
        prefabs->WinWindow = {"ui/test/Win"};
        prefabs->BonusWinWindow = {"ui/test/BonusWin"};
        prefabs->LoseWindow = {"ui/test/Lose"};
        config.m_winScreenDelay = 0.5f;
        config.m_loseScreenDelay = 1.0f;
        config.m_numKeysForChestRoom = 3;
        auto& s = manager->services;
        s.config = &config;
        s.prefabs = prefabs;
        s.trySkinIndex = [this] { return trySkin; };
        s.isBonusLevel = [this] { return bonus; };
        s.levelOffersWeapons = [] { return false; };
        s.savedKeys = [this] { return keys; };
        s.canGiveReward = [this](const Reward&) { return !skinOwned; };
        s.nextSkinViaProgress = [](float& progress, float& prev) {
            progress = 0.6f;
            prev = 0.4f;
            return 7;
        };
        manager->Init(6, 3, 9, nullptr);
    }

    void Won() { Helpers::EventManager::ProcessEventNow(BaseEvents::LevelCompletedEvent(0)); }
    bool Shown(const std::string& name) const {
        UIElement* e = manager->GetUIElement(name);
        return e && e->GetGameObject()->ActiveSelf() && !e->IsClosing;
    }
    // Frames until the named window shows, at most `limit`; -1 if it never does
    int FramesUntil(const std::string& name, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (Shown(name)) return i;
            Frames();
        }
        return Shown(name) ? limit : -1;
    }

    Data::Configs::GameConfig config;
    int trySkin = -1;
    bool bonus = false;
    int64_t keys = 0;
    bool skinOwned = false;
};

TEST_F(ResultScreensTest, KeepSkinThenChestRoomThenWin) {
    trySkin = 4;
    keys = 3;
    Won();
    ASSERT_GE(FramesUntil("KeepSkin"), 0);
    auto* offer = dynamic_cast<UITest::TestRewardWindow*>(manager->GetUIElement("KeepSkin"));
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->rewards.size(), 1u);
    EXPECT_EQ(offer->rewards[0], (Reward{RewardType::Skin, 0, 4}));
    Frames(5);
    EXPECT_FALSE(Shown("ChestRoom"));
    EXPECT_FALSE(Shown("Win"));

    manager->RemoveUIElement(offer);
    EXPECT_EQ(FramesUntil("ChestRoom", 3), 1) << "the chest room opens on the frame after the offer went";
    EXPECT_FALSE(Shown("Win"));
    keys = 0;
    manager->RemoveUIElement(manager->GetUIElement("ChestRoom"));
    EXPECT_EQ(FramesUntil("Win", 3), 1);
    auto* win = dynamic_cast<UITest::TestWinWindow*>(manager->GetUIElement("Win"));
    ASSERT_TRUE(win);
    EXPECT_EQ(win->creates, 1);
    EXPECT_EQ(win->reward, (Reward{RewardType::Skin, 0, 7}));
    EXPECT_FLOAT_EQ(win->progress, 0.6f);
    EXPECT_FLOAT_EQ(win->prevProgress, 0.4f);
}

TEST_F(ResultScreensTest, AnOwnedTrySkinSkipsTheOfferAndTheChestRoomComesFirst) {
    trySkin = 4;
    skinOwned = true;
    keys = 3;
    Won();
    ASSERT_GE(FramesUntil("ChestRoom"), 0);
    EXPECT_EQ(manager->GetUIElement("KeepSkin"), nullptr);
    EXPECT_FALSE(Shown("Win"));
}

// Without a try skin and with too few keys the win screen opens on the frame the delay
// runs out, in real time even with the game's time stopped
TEST_F(ResultScreensTest, TheWinScreenOpensWhenItsDelayRunsOutEvenWithTimeStopped) {
    Engine::Time::SetTimeScale(0.0f);
    Won();
    int frames = FramesUntil("Win");
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(manager->GetUIElement("ChestRoom"), nullptr);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ResultScreensTest, ABonusLevelShowsTheBonusWinScreen) {
    bonus = true;
    Won();
    ASSERT_GE(FramesUntil("BonusWin"), 0);
    EXPECT_EQ(manager->GetUIElement("Win"), nullptr);
}

TEST_F(ResultScreensTest, TheLoseScreenFollowsItsDelay) {
    Helpers::EventManager::ProcessEventNow(BaseEvents::LevelFailedEvent(0));
    int frames = FramesUntil("Lose");
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
}

// A window the configuration holds no template for yet is reported once, by its key, and the
// flow carries on without it
TEST_F(ResultScreensTest, AWindowTheConfigurationDoesNotHoldYetIsReportedOnce) {
    std::vector<std::string> warnings;
    int sink = Engine::Log::AddSink([&](const Engine::LogRecord& record) {
        if (record.level != Engine::LogLevel::Info && record.tag == "UI") warnings.push_back(record.message);
    });
    manager->OpenLobbyWindow();
    manager->OpenLobbyWindow();
    manager->OpenGameWindow();
    Engine::Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "No template for LobbyWindow in the UI prefabs configuration yet; that window is not shown");
    EXPECT_NE(warnings[1].find("GameWindow"), std::string::npos);
}

}  // namespace
