/*
 * Drives the settings window through simulated taps and back-key presses, and checks the save
 * file, the sounds, the banner and the pop-up count that result. The fixture builds a save manager
 * over a scratch directory and hands it to the window together with a fake consent module and a
 * fake banner. The consent fake returns tasks that stay pending until a case completes them, so a
 * case can look at the window while a dialog is open and again after it ends. Cases open the
 * window with Open, act through Click or Tap, and run frames before they check anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/managers/Services.h"
#include "sdk/IUserConsent.h"
#include "services/IAdMediationManager.h"
#include "tests/ui/UIFixture.h"
#include "ui/components/NoInternetLabel.h"
#include "ui/windows/SettingsWindow.h"

namespace {

using UI::Windows::SettingsWindow;

// A consent module whose settings dialogs the case closes
class FakeConsent : public Sdk::IUserConsent {
public:
    void StartFlow(std::function<void()> onFlowFinished) override { onFlowFinished(); }
    bool GdprConsent() const override { return consent; }
    bool NeedShowCmpButton() const override { return offerCmp; }
    Engine::Task<void> ShowCmpFromSettings() override {
        ++cmpShown;
        shown = true;
        return cmpClosed.GetTask();
    }
    Engine::Task<void> ShowGdprDialog(bool fromSettings) override {
        gdprFromSettings.push_back(fromSettings);
        shown = true;
        return gdprClosed.GetTask();
    }
    bool IsDialogShown() const override { return shown; }
    // Ends whichever dialog is open without touching the consent flag, so the answer stays "no
    // consent" unless a case sets it. The management task is completed only once that dialog has
    // been started; completing it earlier would make a later ShowCmpFromSettings return a task
    // that is already finished.
    void Accept() {
        shown = false;
        gdprClosed.TrySetResult();
        if (cmpShown > 0) cmpClosed.TrySetResult();
    }
    bool consent = false;
    bool shown = false;
    bool offerCmp = false;
    int cmpShown = 0;
    std::vector<bool> gdprFromSettings;
    Engine::TaskCompletionSource<void> cmpClosed, gdprClosed;
};

// Keeps show and hide calls in one list, so a case can check their order as well as their number.
class FakeBanner : public Helpers::IAdMediationManager {
public:
    void CreateOnStart(Helpers::IFirebase*) override {}
    void AllowLoadingAds() override {}
    void ShowBottomBanner() override { events.push_back("show"); }
    void HideBanner() override { events.push_back("hide"); }
    bool IsAdReady(int) const override { return false; }
    std::vector<std::string> events;
};

class SettingsWindowTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Data::Configs::RegisterConfigTypes();
        Engine::Application::SetPersistentDataPath(root.string());
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        saveData = std::make_unique<Game::Managers::SaveDataManager>(config, skins);
        saveData->Create();
        // The sound effects state is read at the moment of playing, which lets a case tell whether
        // a sound came before or after the setting changed.
        Game::Managers::Services::Current().playSound = [this](std::string_view id) {
            sounds.push_back(std::string(id) + (saveData->IsSfxOn() ? " (sfx on)" : " (sfx off)"));
        };
        manager->Init(6, 3, 9, &consent);
    }
    // The sound hook reads saveData and the window holds a raw pointer to it, so both the services
    // and the base fixture are torn down before it is released. The directory goes last.
    void TearDown() override {
        Game::Managers::Services::ResetForTests();
        UIFixture::TearDown();
        saveData.reset();
        std::filesystem::remove_all(root);
    }
    SettingsWindow* Open() {
        auto prefab = Load("ui/SettingsWindow");
        auto* window =
            dynamic_cast<SettingsWindow*>(manager->ActivateUniqueUIElement(*prefab, Helpers::UILifeTime::Permanent,
                                                                           false, 3));
        // Dependencies are handed over on the first opening only. Later openings are expected to
        // bring back the same instance, which is why cases go on using their first pointer after
        // calling Open again.
        if (window && !window->saveData) {
            window->saveData = saveData.get();
            window->consent = &consent;
            window->ads = &banner;
            // Again with what the case gave it
            window->GetGameObject()->SetActive(false);
            window->GetGameObject()->SetActive(true);
        }
        Frames(40);
        return window;
    }
    void Close(SettingsWindow* window) {
        window->OnClickedClose();
        Frames(40);
    }
    // Taps the centre of the target's screen rectangle instead of calling its handler: x 100 with
    // width 60 gives 130. The target therefore has to be active and laid out already.
    void Click(Engine::Component* target) {
        Engine::Rect rect = target->GetGameObject()->GetComponent<Engine::RectTransform>()->ScreenRect();
        Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
        Frames(2);
    }
    bool Saved() const { return std::filesystem::exists(saveData->FilePath()); }

    Data::Configs::GameConfig config;
    Data::Configs::SkinsDataConfig skins;
    std::unique_ptr<Game::Managers::SaveDataManager> saveData;
    FakeConsent consent;
    FakeBanner banner;
    std::vector<std::string> sounds;
};

TEST_F(SettingsWindowTest, TheSaveIsWrittenOnlyWhenASwitchWasTouched) {
    SettingsWindow* window = Open();
    ASSERT_TRUE(window);
    Close(window);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Saved()) << "nothing changed";

    Open();
    // Two taps turn music off and on again, so the final value equals the initial one and only the
    // touch itself can cause the write. The file did not exist before this, as the check above
    // proved.
    Click(window->m_toggleMusic.Get());
    Click(window->m_toggleMusic.Get());
    Close(window);
    EXPECT_TRUE(Saved()) << "changed and changed back still writes";
    EXPECT_TRUE(saveData->IsMusicOn());

    Open();
    EXPECT_TRUE(window->m_toggleMusic->IsOn());
    Click(window->m_toggleMusic.Get());
    EXPECT_EQ(window->m_objMusic->GetColor().a, 1.0f) << "the off overlay shows";
    Close(window);
    // A second manager loads from disk, so the values checked come from the file and not from the
    // first manager's memory.
    Game::Managers::SaveDataManager reread(config, skins);
    reread.Create();
    reread.Load();
    EXPECT_FALSE(reread.IsMusicOn());
    EXPECT_TRUE(reread.IsSfxOn());
    Open();
    EXPECT_FALSE(window->m_toggleMusic->IsOn());
    EXPECT_EQ(window->m_objMusic->GetColor().a, 1.0f);
    EXPECT_EQ(window->m_objSFX->GetColor().a, 0.0f);
}

TEST_F(SettingsWindowTest, TurningTheSoundEffectsOffClicksOnceBeforeTheyGoQuiet) {
    SettingsWindow* window = Open();
    Click(window->m_toggleSFX.Get());
    // One entry marked "sfx on" means the click was played once, before the switch took effect.
    EXPECT_EQ(sounds, std::vector<std::string>{"toggle (sfx on)"});
    EXPECT_FALSE(saveData->IsSfxOn());
}

TEST_F(SettingsWindowTest, ATapOutsideHidesTheWindowAndKeepsIt) {
    SettingsWindow* window = Open();
    Tap({40.0f, 40.0f});
    Frames(40);
    // The element must still be registered with the manager although it is inactive: hidden, not
    // destroyed.
    ASSERT_TRUE(manager->GetUIElement("SettingsWindow"));
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
}

TEST_F(SettingsWindowTest, TheConsentManagementEntryShowsWhereOfferedAndStartsOneDialogHoweverOftenOpened) {
    SettingsWindow* window = Open();
    EXPECT_FALSE(window->cmpHandler->ActiveSelf());
    EXPECT_EQ(window->wndRoot->SizeDelta().y, window->defaultWndHeight);
    Close(window);
    consent.offerCmp = true;
    // The first two rounds close the window and the third leaves it open. If every opening added
    // another click handler, the single click below would start several dialogs and cmpShown would
    // exceed 1.
    for (int i = 0; i < 3; ++i) {
        Open();
        if (i < 2) Close(window);
    }
    EXPECT_TRUE(window->cmpHandler->ActiveSelf());
    EXPECT_EQ(window->wndRoot->SizeDelta().y, window->cmpWndHeight);
    Click(window->cmpButton.Get());
    EXPECT_EQ(consent.cmpShown, 1);
    EXPECT_FALSE(window->cmpButton->IsInteractable());
    ASSERT_TRUE(window->cmpNoInternetLabel.Get());
    ASSERT_TRUE(window->cmpNoInternetLabel->Label.Get());
    EXPECT_FALSE(window->cmpNoInternetLabel->IsVisible());
    // Completes the task while consent is still false, which is the outcome that makes the label
    // appear.
    consent.cmpClosed.TrySetResult();
    Frames(2);
    EXPECT_TRUE(window->cmpButton->IsInteractable());
    EXPECT_TRUE(window->cmpNoInternetLabel->IsVisible()) << "no consent came back";
}

// Each dialog the settings open lies over them and ends only by its own buttons: while it
// waits the back key neither closes the window under it nor leaves the lobby without pop-ups,
// where the key would ask to quit under the dialog
TEST_F(SettingsWindowTest, UnderAConsentDialogTheBackKeyIsNotTheWindows) {
    consent.offerCmp = true;
    SettingsWindow* window = Open();
    Engine::InputInjector keys;
    // The privacy dialog has to come first. Accept completes its task every time, so in the
    // reverse order that dialog would find its task already finished and would not stay open for
    // the back key.
    for (Engine::Button* entry : {window->showConsentFlowBtn.Get(), window->cmpButton.Get()}) {
        Click(entry);
        ASSERT_TRUE(consent.IsDialogShown());
        keys.Back();
        Frames(40);
        EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(window->IsClosing);
        EXPECT_EQ(manager->PopupWindowCount(), 2) << "the window and the dialog over it";
        consent.Accept();
        Frames(2);
        EXPECT_EQ(manager->PopupWindowCount(), 1);
    }
    keys.Back();
    Frames(40);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf()) << "with the dialogs gone the key closes the window";
    EXPECT_EQ(manager->PopupWindowCount(), 0);
}

TEST_F(SettingsWindowTest, ThePrivacyDialogHidesTheBannerAndBringsItBackWithoutConsent) {
    SettingsWindow* window = Open();
    Click(window->showConsentFlowBtn.Get());
    EXPECT_EQ(consent.gdprFromSettings, std::vector<bool>{true});
    EXPECT_EQ(banner.events, std::vector<std::string>{"hide"});
    EXPECT_FALSE(window->showConsentFlowBtn->IsInteractable());
    // Consent is still false here, so the banner's return depends on the dialog closing and not on
    // the answer given.
    consent.gdprClosed.TrySetResult();
    Frames(2);
    EXPECT_EQ(banner.events, (std::vector<std::string>{"hide", "show"}));
    EXPECT_TRUE(window->showConsentFlowBtn->IsInteractable());
}

}  // namespace
