/*
 * Runs the lobby and the in-run overlay from the project's own templates and configs, with
 * injected taps and simulated time, and checks what is shown and when the run starts. A tap on the
 * start button goes through the service functions wired in the fixture, which ask the level and
 * the window manager for permission and then swap the lobby for the overlay. The overlay tests
 * reuse that fixture and start the run at the level itself. The location bar and the skin icon are
 * tested without windows, on a hand-made level list and plain numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigTypes.h"
#include "core/config/UIPrefabsConfig.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/player/Player.h"
#include "tests/support/GameplayHarness.h"
#include "ui/UIComponents.h"
#include "ui/automation/UITree.h"
#include "ui/components/AnimationTutorialOnTimer.h"
#include "ui/components/LevelProgressBar.h"
#include "ui/components/LobbyTutorialsHandler.h"
#include "ui/components/LocationLevelsBar.h"
#include "ui/components/UILevelSkinIcon.h"
#include "ui/components/UISafeArea.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameWindow.h"
#include "ui/windows/LobbyWindow.h"

namespace {

using Data::Enums::LevelIcon;
using Data::Enums::WeaponType;
using Data::Serializables::LevelData;
using Game::Levels::LevelState;
using Game::Managers::Services;
using UI::Components::AnimationTutorialOnTimer;
using UI::Components::LocationLevelsBar;

// The game's own lobby and overlay templates on a 1080 x 1920 canvas with the window manager,
// over a level with a player; the run may start while the level waits and no pop-up is open,
// as the game manager decides it
class LobbyWindowTest : public TestSupport::GameplayHarness {
protected:
    void SetUp() override {
        GameplayHarness::SetUp();
        // The event system and the screen keep state between tests, so both are reset before the
        // new screen size is set.
        Engine::EventSystem::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::Input::SetScreenSize(1080, 1920);
        // The asset root and the type registrations come before the first config is loaded,
        // because templates and configs name their types as strings that must already be known.
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Engine::RegisterAnimationTypes();
        Engine::RegisterUiComponents();
        UI::RegisterUIComponents();
        Data::Configs::RegisterConfigTypes();
        gameConfig.LobbyWindowConfig.address = "config/LobbyWindowConfig";
        gameConfig.GameWindowConfig.address = "config/GameWindowConfig";

        Engine::GameObject* canvasObject = Engine::GameObject::Create("UI");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
        Engine::GameObject* area = Engine::GameObject::Create("SafeArea", canvasObject->GetTransform());
        auto* rect = area->AddComponent<Engine::RectTransform>();
        // Anchors from 0 to 1 stretch the safe area over the whole canvas, so windows placed in it
        // are laid out against the full canvas.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        manager = canvasObject->AddComponent<UI::Managers::UIManager>();
        manager->safeArea = area->AddComponent<Helpers::UISafeArea>();
        Engine::DataReport report;
        manager->services.prefabs =
            Engine::Assets::LoadConfig<Data::Configs::UIPrefabsConfig>("config/UIPrefabsConfig", report);
        // Without the prefabs config the manager would have no window templates to open, so setup
        // stops here and prints the load report.
        ASSERT_TRUE(manager->services.prefabs) << report.ToString();
        manager->services.levelOffersWeapons = [] { return false; };
        manager->Init(6, 3, 9, nullptr);

        PlaceLevel("Level1", 20.0f);
        PlacePlayer();
        auto& services = Services::Current();
        // The conditions are evaluated at each call, not at setup, so opening a pop-up or moving
        // the level on changes the answer at once. The level pointer is tested first because the
        // state is read through it.
        services.canStartGame = [this] {
            return level && level->State() == LevelState::WaitingToStart && manager->PopupWindowCount() == 0 &&
                   !manager->IsInWeaponSelection();
        };
        // Closes the lobby and opens the overlay in one go; the tests then let time pass before
        // they check which of the two is shown.
        services.onStartGameplay = [this] {
            manager->CloseLobbyWindow();
            manager->OpenGameWindow();
        };
        services.levelLoaded = [] { return true; };
    }

    // Lets a second pass after opening, so the tests look at a settled window. The result is null
    // if no lobby exists by then.
    UI::Windows::LobbyWindow* OpenLobby() {
        manager->OpenLobbyWindow();
        Seconds(1.0f);
        return Lobby();
    }
    // Looks the window up by name on each call rather than keeping a pointer, so a window that is
    // gone gives null instead of a stale address.
    UI::Windows::LobbyWindow* Lobby() const {
        return dynamic_cast<UI::Windows::LobbyWindow*>(manager->GetUIElement("LobbyWindow"));
    }
    UI::Windows::GameWindow* Overlay() const {
        return dynamic_cast<UI::Windows::GameWindow*>(manager->GetUIElement("GameWindow"));
    }
    // A window that is still active but already closing counts as not shown, so a check need not
    // wait for the closing to finish. Null counts as not shown too.
    static bool Shown(const Helpers::UIElement* window) {
        return window && window->GetGameObject()->ActiveSelf() && !window->IsClosing;
    }
    // For a part inside a window the whole chain of parents must be active, so a button under a
    // hidden parent is not shown even if its own flag is on.
    static bool Shown(const Engine::Component* part) { return part && part->GetGameObject()->ActiveInHierarchy(); }

    // A click where the UI tree shows the button, as a player's
    bool Click(const std::string& window, const std::string& text) {
        // The result only says that the button was found in the tree. Whether the tap had any
        // effect must be checked separately, as the pop-up test does with the level state. The
        // 1920 is the screen height set in SetUp, and the two frames let the tap be handled before
        // the caller looks.
        auto button = UI::Automation::FindButton(window, text);
        if (!button) return false;
        pointer.Tap(button->PointerPosition(1920));
        Frames(2);
        return true;
    }

    UI::Managers::UIManager* manager = nullptr;
    Engine::InputInjector pointer;
};

TEST_F(LobbyWindowTest, TheCounterAndTheSideButtonsAppearAsLevelsAreWon) {
    // config/LobbyWindowConfig: the coin counter and settings from 1 won level, the shop from 2
    struct Case {
        int won;
        bool coins, settings, shop;
        const char* label;
    };
    // The cases sit on both sides of each threshold: 0 won hides all three, 1 won brings the coins
    // and the settings but not the shop, and 2 won adds the shop. The label is one more than the
    // count throughout.
    for (const Case& c : {Case{0, false, false, false, "Level 1"}, Case{1, true, true, false, "Level 2"},
                          Case{2, true, true, true, "Level 3"}, Case{40, true, true, true, "Level 41"}}) {
        save->Data().m_levelCount = c.won;
        UI::Windows::LobbyWindow* lobby = OpenLobby();
        ASSERT_TRUE(Shown(lobby));
        EXPECT_EQ(lobby->coinDisplay.Get()->ActiveSelf(), c.coins) << c.won << " won";
        EXPECT_EQ(Shown(lobby->settingsButton.Get()), c.settings) << c.won << " won";
        EXPECT_EQ(Shown(lobby->shopButton.Get()), c.shop) << c.won << " won";
        EXPECT_TRUE(UI::Automation::FindButton("LobbyWindow", "PLAY"));
        auto label = UI::Automation::CollectUITree();
        bool found = false;
        // The label is searched for by window and exact text over all tree entries, so the test
        // does not depend on where in the lobby it sits.
        for (const auto& entry : label) found = found || (entry.window == "LobbyWindow" && entry.text == c.label);
        EXPECT_TRUE(found) << "no \"" << c.label << "\" in the lobby";
        // The lobby is closed and given half a second to go, so the next round opens it afresh
        // with the new count.
        manager->CloseLobbyWindow();
        Seconds(0.5f);
    }
}

TEST_F(LobbyWindowTest, PlayStartsTheRunAndTheOverlayTakesOverFromTheLobby) {
    OpenLobby();
    // Confirms the starting state, so that the change to UserInput after the tap can only come
    // from the tap.
    ASSERT_EQ(level->State(), LevelState::WaitingToStart);
    ASSERT_TRUE(Click("LobbyWindow", "PLAY"));
    EXPECT_EQ(level->State(), LevelState::UserInput);
    Seconds(0.6f);
    EXPECT_FALSE(Shown(Lobby()));
    EXPECT_TRUE(Shown(Overlay()));
    EXPECT_TRUE(Engine::Input::PressTakenByUi()) << "the tap was the button's, not the sword's";
}

// A pop-up over the lobby holds the run back even where it leaves the start button uncovered
TEST_F(LobbyWindowTest, PlayPressedWhileAPopUpIsOpenDoesNothing) {
    OpenLobby();
    Engine::DataReport report;
    // A pop-up of 400 by 300 hung from the top centre by its anchors and pivot. It leaves the rest
    // of the screen free, so the tap below does reach the start button and the refusal comes from
    // the start condition, not from a blocked press.
    auto popup = Engine::Template::FromJson(
        "ui/test/Popup", "", nlohmann::json::parse(R"({"kind": "template", "root": {"name": "Popup", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                                  "sizeDelta": [400, 300]}},
            {"type": "Image"}, {"type": "UIWindow"}]}})"),
        report);
    ASSERT_TRUE(popup) << report.ToString();
    Helpers::UIElement* open = manager->ActivateUniqueUIElement(*popup, Helpers::UILifeTime::Permanent, false, 3);
    // If the pop-up were not counted here, the start condition would not see it and the check
    // below would test nothing.
    ASSERT_EQ(manager->PopupWindowCount(), 1);
    Frames(2);
    // The click succeeds because the button is still in the tree; only the unchanged level state
    // shows that the run was refused.
    ASSERT_TRUE(Click("LobbyWindow", "PLAY"));
    EXPECT_EQ(level->State(), LevelState::WaitingToStart);
    EXPECT_TRUE(Shown(Lobby()));

    manager->DeactivateUIElement(open);
    Frames(2);
    ASSERT_TRUE(Click("LobbyWindow", "PLAY"));
    EXPECT_EQ(level->State(), LevelState::UserInput) << "once it has closed the button starts the run";
}

// Until the shop and the settings have templates, their buttons show and the window manager
// says once that there is nothing to open
TEST_F(LobbyWindowTest, ShopAndSettingsWithoutTemplatesAreReportedOnceEach) {
    // Five won levels are past both thresholds, 1 for the settings and 2 for the shop, so both
    // buttons are there to click.
    save->Data().m_levelCount = 5;
    OpenLobby();
    std::vector<std::string> warnings;
    // The sink is added after the lobby has opened, so it misses warnings from the setup; that is
    // why the shop count below is 0 and not 1. It writes into a local vector and has to be removed
    // before that vector goes out of scope.
    int sink = Engine::Log::AddSink([&](const Engine::LogRecord& record) {
        if (record.level != Engine::LogLevel::Info) warnings.push_back(record.message);
    });
    // Each button is clicked twice, so a warning given on every attempt would be counted 2 times.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Click("LobbyWindow", "Settings"));
        EXPECT_TRUE(Click("LobbyWindow", "Shop"));
    }
    Engine::Log::RemoveSink(sink);
    auto count = [&](const std::string& key) {
        int n = 0;
        // Counts messages that contain the key, so a message naming it twice still counts once.
        for (const std::string& w : warnings) n += w.find(key) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("SettingsWindow"), 1);
    // The shop was asked for once already when the window manager preloaded it
    EXPECT_EQ(count("ShopWindow"), 0);
    EXPECT_TRUE(Shown(Lobby()));
    EXPECT_EQ(level->State(), LevelState::WaitingToStart);
}

// The hints point at the start button, or with the throwing knife explain the throw; the
// weapon selection hides them with the shop button and brings them back when it closes
TEST_F(LobbyWindowTest, TheHintsFollowTheWeaponAndGiveWayToTheWeaponSelection) {
    save->Data().m_levelCount = 5;
    // The sword comes round again after the knife to show that the knife's hint goes away and the
    // finger returns, not just that each works from a fresh start.
    for (WeaponType weapon : {WeaponType::Sword, WeaponType::ThrowingKnife, WeaponType::Sword}) {
        save->Data().m_equippedWeaponType = weapon;
        UI::Windows::LobbyWindow* lobby = OpenLobby();
        auto* tutorials = lobby->lobbyTutorialsHandler.Get();
        AnimationTutorialOnTimer* finger = tutorials->startGameFinger.Get();
        bool knife = weapon == WeaponType::ThrowingKnife;
        // IsVisible is the hint's own state, while Shown looks at its object and all parents. Both
        // are checked because the weapon selection below hides the hints through their handler.
        EXPECT_EQ(finger->IsVisible(), !knife);
        EXPECT_EQ(Shown(finger), !knife);
        EXPECT_EQ(tutorials->startGameLabelAndArrow.Get()->ActiveInHierarchy(), !knife);
        EXPECT_EQ(tutorials->throwingKnife.Get()->ActiveInHierarchy(), knife);

        manager->DrawSwordWindowOpen();
        EXPECT_FALSE(Shown(tutorials));
        EXPECT_FALSE(Shown(lobby->shopButton.Get()));
        manager->DrawSwordWindowClose();
        EXPECT_TRUE(Shown(tutorials));
        EXPECT_TRUE(Shown(lobby->shopButton.Get()));
        // The hint's own state must come through the hiding unchanged: still visible for the
        // sword, still hidden for the knife.
        EXPECT_EQ(finger->IsVisible(), !knife);
        manager->CloseLobbyWindow();
        Seconds(0.5f);
    }
}

TEST_F(LobbyWindowTest, ATimedHintRaisesOnHideOnGameTimeAndAForcedHideDoesNot) {
    UI::Windows::LobbyWindow* lobby = OpenLobby();
    AnimationTutorialOnTimer* finger = lobby->lobbyTutorialsHandler.Get()->startGameFinger.Get();
    int hides = 0;
    // The callback runs while the hint still reports itself visible, so a listener that reads
    // IsVisible in it gets true.
    finger->OnHide.push_back([&] {
        ++hides;
        EXPECT_TRUE(finger->IsVisible()) << "told before it hides";
    });
    finger->ShowTutorialWithTimer(1.0f);
    // The checks at 0.9 s and 1.1 s bracket the one-second timer, leaving a tenth of a second on
    // each side for frame steps.
    Seconds(0.9f);
    EXPECT_TRUE(finger->IsVisible());
    Seconds(0.2f);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(finger->IsVisible());
    EXPECT_FALSE(Shown(finger));

    // The timer is started, cut short and followed by a display without one. Had the forced hide
    // left the timer running, it would end within the 2 s below, raise the count to 2 and hide the
    // finger.
    finger->ShowTutorialWithTimer(1.0f);
    finger->ForceHideTutorial();
    finger->ShowTutorialWithoutTimer();
    Seconds(2.0f);
    EXPECT_EQ(hides, 1) << "a forced hide ends the timed display without a word";
    EXPECT_TRUE(finger->IsVisible());
}

class OverlayTest : public LobbyWindowTest {
protected:
    // Starts the run at the level instead of tapping the button, so the overlay tests do not
    // depend on the lobby's layout. The 0.6 s let the lobby go and the overlay settle; the result
    // is null if the overlay did not open.
    UI::Windows::GameWindow* Start() {
        OpenLobby();
        level->StartGameplay();
        Seconds(0.6f);
        return Overlay();
    }
};

// config/GameWindowConfig keeps the key counter 2 s; a second key restarts the while
TEST_F(OverlayTest, TheKeyCounterShowsForAWhileAfterEachKeyAndASecondKeyRestartsIt) {
    UI::Windows::GameWindow* overlay = Start();
    ASSERT_TRUE(Shown(overlay));
    EXPECT_FALSE(overlay->IsKeyDisplayShown()) << "hidden until a key is picked up";
    // Raising the static event stands in for picking up a key, so no collectable has to be placed.
    // The counter must react within the call, as no frame runs before the check.
    Game::Pickups::Collectable::OnKeyCollected.Invoke();
    EXPECT_TRUE(overlay->IsKeyDisplayShown());
    Seconds(1.5f);
    Game::Pickups::Collectable::OnKeyCollected.Invoke();
    Seconds(1.8f);
    EXPECT_TRUE(overlay->IsKeyDisplayShown()) << "3.3 s after the first key, 1.8 s after the second";
    // This makes 2.2 s since the second key, just past the 2 s, so the counter has to be gone.
    Seconds(0.4f);
    EXPECT_FALSE(overlay->IsKeyDisplayShown());
}

TEST_F(OverlayTest, ACollectedDropSoundsAndTheFillFollowsThePlayer) {
    UI::Windows::GameWindow* overlay = Start();
    Game::Pickups::DroppedObject::OnDropCollected.Invoke();
    EXPECT_EQ(CountSounds("drop_collect"), 1);
    auto* fill = overlay->levelProgressBar.Get()->fillImage.Get();
    // Compared with the player's own progress rather than a fixed number, as the player may have
    // moved during the start.
    EXPECT_NEAR(fill->FillAmount(), player->PathProgress(), 1e-4f);
    // The tap area that throws knives stays away while the sword is the weapon
    EXPECT_FALSE(Shown(overlay->throwKnifeButton.Get()));
}

// With 4 icons the bar shows the stretch of 4 levels that holds the current one
class LocationLevelsBarTest : public TestSupport::GameplayHarness {
protected:
    // Builds a bar of four slots and a list of ten levels, with the boss mark at index 5 and the
    // bonus mark at index 7. Names count from 1, so index 5 is "Level6"; the tests below go by
    // index.
    void SetUp() override {
        GameplayHarness::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("Bar");
        bar = root->AddComponent<LocationLevelsBar>();
        for (int i = 0; i < 4; ++i) {
            auto* icon = Engine::GameObject::Create("Level" + std::to_string(i), root->GetTransform())
                             ->AddComponent<Engine::UiImage>();
            auto* location = Engine::GameObject::Create("Location" + std::to_string(i), root->GetTransform())
                                 ->AddComponent<Engine::UiImage>();
            // The two lists are parallel: entry i of each belongs to the same slot, so both must
            // be filled in the same order.
            bar->levelIcons.push_back(icon);
            bar->locationIcons.push_back(location);
        }
        bar->currentLevelColor = Engine::Color(1, 0.8f, 0.2f, 1);
        bar->previousLevelColor = Engine::Color(0.2f, 0.7f, 0.3f, 1);
        gameConfig.m_levelIcons = {{"ui/icons/LevelBonus"}, {"ui/icons/LevelBoss"}, {"ui/icons/LevelWeapon"}};
        levels.resize(10);
        for (int i = 0; i < 10; ++i) levels[size_t(i)].Name = "Level" + std::to_string(i + 1);
        levels[5].Icon = LevelIcon::Boss;
        levels[7].Icon = LevelIcon::Bonus;
    }

    Engine::UiImage* Icon(int j) const { return bar->levelIcons[size_t(j)].Get(); }
    Engine::UiImage* Location(int j) const { return bar->locationIcons[size_t(j)].Get(); }
    // Reads only the object's own flag, which is what the bar switches, and expects a valid image,
    // unlike Shown in the lobby tests.
    bool Visible(const Engine::UiImage* image) const { return image->GetGameObject()->ActiveSelf(); }

    LocationLevelsBar* bar = nullptr;
    std::vector<LevelData> levels;
};

TEST_F(LocationLevelsBarTest, AtLevelIndexSixItShowsLevelsFourToSevenUpToTheCurrentOne) {
    // Index 6 with four slots falls in the stretch that starts at 6 / 4 * 4 = 4, so slot j stands
    // for level 4 + j. Slot 2 is the current level, slots 0 and 1 are behind it, and slot 3 is
    // still ahead and stays hidden.
    ASSERT_TRUE(bar->TryUpdateLevels(6, levels));
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(Visible(Icon(j))) << j;
    EXPECT_FALSE(Visible(Icon(3)));
    EXPECT_EQ(Icon(2)->GetColor(), bar->currentLevelColor);
    EXPECT_EQ(Icon(0)->GetColor(), bar->previousLevelColor);
    EXPECT_EQ(Icon(1)->GetColor(), bar->previousLevelColor);
    // Levels 5 (boss) and 7 (bonus) carry their marks, the others none
    EXPECT_TRUE(Visible(Location(1)));
    // The mark of level 7 shows although its level icon is hidden: marks announce special levels
    // ahead, while level icons stop at the current one.
    EXPECT_TRUE(Visible(Location(3)));
    EXPECT_FALSE(Visible(Location(0)));
    EXPECT_FALSE(Visible(Location(2)));
    ASSERT_TRUE(Location(1)->GetSprite());
    EXPECT_EQ(Location(1)->GetSprite()->Name(), "ui/icons/LevelBoss");
}

TEST_F(LocationLevelsBarTest, AtTheFirstLevelOnlyTheFirstIconShowsInTheCurrentColour) {
    ASSERT_TRUE(bar->TryUpdateLevels(0, levels));
    EXPECT_TRUE(Visible(Icon(0)));
    EXPECT_EQ(Icon(0)->GetColor(), bar->currentLevelColor);
    // The later slots were active when created, so the bar has to hide them itself.
    for (int j = 1; j < 4; ++j) EXPECT_FALSE(Visible(Icon(j))) << j;
}

// A list of 10 levels: the stretch of level index 9 runs from 8 to 11, and the icons of 10
// and 11 keep whatever they showed
TEST_F(LocationLevelsBarTest, IconsPastTheEndOfTheListKeepTheirState) {
    // The first call gives the slots a known state. The second moves to the stretch from 8, where
    // only slots 0 and 1 have levels, so what slots 2 and 3 show afterwards must come from the
    // first call.
    ASSERT_TRUE(bar->TryUpdateLevels(6, levels));
    ASSERT_TRUE(bar->TryUpdateLevels(9, levels));
    EXPECT_TRUE(Visible(Icon(0)));
    EXPECT_EQ(Icon(0)->GetColor(), bar->previousLevelColor);
    EXPECT_TRUE(Visible(Icon(1)));
    EXPECT_EQ(Icon(1)->GetColor(), bar->currentLevelColor);
    EXPECT_TRUE(Visible(Icon(2))) << "as index 6 left it";
    // Slot 2 was the current level for index 6 and keeps that colour, so two icons carry it now.
    EXPECT_EQ(Icon(2)->GetColor(), bar->currentLevelColor);
    EXPECT_FALSE(Visible(Icon(3)));
    EXPECT_TRUE(Visible(Location(3))) << "the bonus mark of level 7 stays";

    // A negative index is refused, and so is a bar without icons, whose stretch would have no
    // length. Callers learn this from the false result.
    EXPECT_FALSE(bar->TryUpdateLevels(-1, levels));
    bar->levelIcons.clear();
    EXPECT_FALSE(bar->TryUpdateLevels(3, levels));
}

TEST(UILevelSkinIconTest, TheStageOfTheLevelOrTheNextPicksTheIconRoundTheList) {
    struct Case {
        int levelIndex, step, count;
        bool next;
        int expected;
    };
    // The stage is the level index divided by the step, plus one for the next icon, wrapped by the
    // count: index 35 with step 10 is stage 3, the next is 4, and 4 mod 4 gives 0. A step of 0
    // acts like a step of 1, so index 7 gives 7 mod 4 = 3. An empty list gives -1, which callers
    // must not use as an index.
    for (const Case& c :
         {Case{0, 10, 4, false, 0}, Case{9, 10, 4, false, 0}, Case{10, 10, 4, false, 1}, Case{9, 10, 4, true, 1},
          Case{35, 10, 4, true, 0}, Case{45, 10, 4, false, 0}, Case{7, 0, 4, false, 3}, Case{3, 10, 0, false, -1}})
        EXPECT_EQ(UI::Components::UILevelSkinIcon::SpriteIndex(c.levelIndex, c.step, c.count, c.next), c.expected)
            << c.levelIndex << " / " << c.step << " of " << c.count << (c.next ? ", next" : "");
}

}  // namespace
