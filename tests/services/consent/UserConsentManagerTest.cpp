#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "sdk/OfflineSdks.h"
#include "services/consent/GDPRWindowController.h"
#include "services/consent/UserConsentManager.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace {

using Sdk::OfflineAnswer;
using UCM::UserConsentContext;
using UCM::UserConsentManager;

// The consent module on the project's own settings, dialog and banner, with the offline
// consent-management and analytics SDKs, on a 1080 x 1920 screen and the virtual clock
class UserConsentManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Engine::Screen::ResetForTests();
        Engine::EventSystem::ResetForTests();
        Engine::Input::SetScreenSize(1080, 1920);
        folder = TestSupport::FreshScratchFolder("slashway-consent-");
        Engine::Application::SetPersistentDataPath(folder.string());
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Slashway::RegisterGameTypes();
        loop = std::make_unique<Engine::FrameLoop>();
    }
    void TearDown() override {
        Engine::World::Reset();
        RunSeconds(0.1);
        UserConsentManager::ResetForTests();
        sdks.reset();
        loop.reset();
        TestSupport::ResetGameState();
        Engine::Time::SetTimeScale(1.0f);
        Engine::EventSystem::ResetForTests();
        std::filesystem::remove_all(folder);
    }

    // A launch: the module made afresh on SDKs placed in `country`
    UserConsentManager* Launch(const std::string& country = "US", OfflineAnswer answer = OfflineAnswer::Ready,
                               const std::string& language = "en") {
        UserConsentManager::ResetForTests();
        Sdk::OfflineSettings settings;
        settings.consent = {answer, 0.0f, country, ""};
        sdks = std::make_unique<Sdk::OfflineSdks>(settings);
        UCM::UserConsentSetup setup;
        setup.cmp = &sdks->cmp;
        setup.analytics = &sdks->analytics;
        setup.language = language;
        UserConsentManager::Configure(setup);
        return UserConsentManager::Instance();
    }
    void Start(UserConsentManager* manager) {
        finished = false;
        manager->StartFlow([this] { finished = true; });
    }
    void RunSeconds(double seconds) {
        for (int frames = int(seconds * 60.0 + 0.5); frames > 0; --frames) loop->RunFrame();
    }
    // A tap in the middle of the button named by its path under `root`, as a finger would
    void Click(Engine::GameObject* root, const std::string& path) {
        ASSERT_TRUE(root);
        Engine::Transform* found = root->GetTransform()->Find(path);
        ASSERT_TRUE(found) << path;
        Engine::Rect rect = found->GetGameObject()->GetComponent<Engine::RectTransform>()->ScreenRect();
        pointer.Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
        RunSeconds(0.1);
    }
    UCM::GDPRWindowController* Dialog() {
        UCM::GDPRWindowController* found = nullptr;
        Engine::World::ForEachGameObject([&found](Engine::GameObject& object) {
            if (auto* dialog = object.GetComponent<UCM::GDPRWindowController>()) found = dialog;
        });
        return found;
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::FrameLoop> loop;
    std::unique_ptr<Sdk::OfflineSdks> sdks;
    Engine::InputInjector pointer;
    bool finished = false;
};

TEST_F(UserConsentManagerTest, AFirstLaunchOutsideTheBannersRegionsAsksForThePrivacyTermsAndGrantsTheAnalytics) {
    Engine::LogCapture log;
    UserConsentManager* manager = Launch("US");
    Start(manager);
    RunSeconds(10.0);
    EXPECT_FALSE(finished) << "the dialog waits for the player";
    EXPECT_FALSE(manager->GdprConsent());
    EXPECT_TRUE(manager->IsDialogShown()) << "what lies under it takes no back key";
    UCM::GDPRWindowController* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_NE(dialog->descriptionText->GetText().find("Orvek Games"), std::string::npos);
    EXPECT_EQ(dialog->acceptText->GetText(), "Accept");
    std::vector<std::string> opened;
    Engine::Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Click(dialog->GetGameObject(), "SafeArea/Panel/Links/Terms");
    Click(dialog->GetGameObject(), "SafeArea/Panel/Links/Privacy");
    EXPECT_EQ(opened, (std::vector<std::string>{manager->Settings().termsLink, manager->Settings().privacyLink}));
    EXPECT_FALSE(finished) << "the links do not accept";
    EXPECT_EQ(sdks->cmp.Options().settingsId, "slashway-offline-cmp");
    EXPECT_EQ(sdks->cmp.Options().timeoutMillis, 10000);
    EXPECT_TRUE(sdks->cmp.Options().consentMediation);

    Click(dialog->GetGameObject(), "SafeArea/Panel/Accept");
    RunSeconds(1.0);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(manager->GdprConsent());
    EXPECT_EQ(Engine::Preferences::GetInt(UserConsentContext::kGdprKey), 1);
    EXPECT_FALSE(Dialog()) << "the dialog is gone once accepted";
    EXPECT_FALSE(manager->IsDialogShown());
    EXPECT_FALSE(sdks->cmp.Banner()) << "no banner outside its regions";
    EXPECT_FALSE(manager->Context().CmpEverShown());
    for (Sdk::ConsentType type : {Sdk::ConsentType::AdStorage, Sdk::ConsentType::AnalyticsStorage,
                                  Sdk::ConsentType::AdUserData, Sdk::ConsentType::AdPersonalization})
        EXPECT_EQ(sdks->analytics.Consent(type), Sdk::ConsentStatus::Granted);
    EXPECT_TRUE(log.Contains("[Orvek User Consent Manager] GDPR consent received!"));
    EXPECT_TRUE(log.Contains("[Orvek User Consent Manager] Skip CMP step! User region is not in CMP regions: US"));
    EXPECT_TRUE(log.Contains("[Orvek User Consent Manager] UCM flow finished!"));
    EXPECT_FALSE(manager->NeedShowCmpButton());
}

TEST_F(UserConsentManagerTest, ASecondLaunchSkipsThePrivacyDialog) {
    Engine::Preferences::SetInt(UserConsentContext::kGdprKey, 1);
    Engine::LogCapture log;
    UserConsentManager* manager = Launch("US");
    EXPECT_TRUE(manager->GdprConsent()) << "known before the flow runs, so the loading panel stays down";
    Start(manager);
    RunSeconds(1.0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(Dialog());
    EXPECT_TRUE(log.Contains("[Orvek User Consent Manager] Found GDPR consent, skip the step."));
}

TEST_F(UserConsentManagerTest, AcceptingThePrivacyDialogFromTheSettingsLeavesTheStoredConsentAsItWas) {
    for (std::optional<int> stored : {std::optional<int>(), std::optional<int>(0), std::optional<int>(1)}) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "nothing stored");
        Engine::Preferences::DeleteAll();
        if (stored) Engine::Preferences::SetInt(UserConsentContext::kGdprKey, *stored);
        UserConsentManager* manager = Launch("US");
        Engine::Task<void> shown = manager->ShowGdprDialog(true);
        RunSeconds(0.5);
        EXPECT_FALSE(shown.IsCompleted());
        ASSERT_TRUE(Dialog());
        Click(Dialog()->GetGameObject(), "SafeArea/Panel/Accept");
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_EQ(Engine::Preferences::HasKey(UserConsentContext::kGdprKey), stored.has_value());
        if (stored) {
            EXPECT_EQ(Engine::Preferences::GetInt(UserConsentContext::kGdprKey), *stored);
        }
    }
}

// Slow motion must not stretch the wait: it counts unscaled frame times
TEST_F(UserConsentManagerTest, WithoutNetworkTheBannerStepGivesUpAfterTwentySecondsOfUnscaledTime) {
    Engine::Preferences::SetInt(UserConsentContext::kGdprKey, 1);
    Engine::LogCapture log;
    UserConsentManager* manager = Launch("DE", OfflineAnswer::Never);
    Engine::Time::SetTimeScale(0.2f);
    Start(manager);
    RunSeconds(19.8);
    EXPECT_FALSE(finished);
    RunSeconds(0.4);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(sdks->cmp.Banner());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[Orvek User Consent Manager] CMP step skipped because of "
                             "timeout. Probably poor internet connection."));
    EXPECT_FALSE(manager->NeedShowCmpButton()) << "no status from the SDK";
}

// Inside the banner's regions the banner is answered at boot; the settings open it again on
// its purposes, once however often they ask; a later launch is not asked again
TEST_F(UserConsentManagerTest, InTheBannersRegionsTheBannerIsAnsweredAndTheSettingsCanOpenItAgain) {
    Engine::Preferences::SetInt(UserConsentContext::kGdprKey, 1);
    Engine::LogCapture log;
    UserConsentManager* manager = Launch("DE");
    Start(manager);
    RunSeconds(0.5);
    ASSERT_TRUE(sdks->cmp.Banner());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(manager->IsDialogShown());
    Click(sdks->cmp.Banner(), "SafeArea/FirstLayer/Panel/Buttons/DenyAll");
    RunSeconds(0.1);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(sdks->cmp.Banner());
    EXPECT_FALSE(manager->IsDialogShown());
    ASSERT_EQ(manager->Context().CmpConsents.size(), Sdk::OfflineCmpSdk::Services().size());
    for (const Sdk::CmpConsent& consent : manager->Context().CmpConsents) EXPECT_FALSE(consent.status);
    EXPECT_EQ(sdks->analytics.Consent(Sdk::ConsentType::AnalyticsStorage), Sdk::ConsentStatus::Denied);
    EXPECT_TRUE(manager->Context().CmpEverShown());
    EXPECT_TRUE(log.Contains("[Orvek User Consent Manager] CMP consents received 3"));
    EXPECT_TRUE(manager->NeedShowCmpButton());

    Engine::Task<void> first = manager->ShowCmpFromSettings();
    Engine::Task<void> second = manager->ShowCmpFromSettings();
    RunSeconds(0.1);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(log.Contains("Another instance of settings is showing, or preparing to show!"));
    Engine::GameObject* banner = sdks->cmp.Banner();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(manager->IsDialogShown());
    EXPECT_TRUE(banner->GetTransform()->Find("SafeArea/SecondLayer")->GetGameObject()->ActiveSelf());
    Click(banner, "SafeArea/SecondLayer/Panel/Purposes/Row0/Toggle");
    Click(banner, "SafeArea/SecondLayer/Panel/Buttons/Save");
    RunSeconds(0.1);
    EXPECT_TRUE(first.IsCompleted());
    ASSERT_EQ(manager->Context().CmpConsents.size(), 6u);
    EXPECT_TRUE(manager->Context().CmpConsents[3].status) << "the first purpose switched on";
    EXPECT_FALSE(manager->Context().CmpConsents[4].status);
    // The SDK passes the answers on (consent mediation)
    EXPECT_EQ(sdks->analytics.Consent(Sdk::ConsentType::AnalyticsStorage), Sdk::ConsentStatus::Granted);
    EXPECT_EQ(sdks->analytics.Consent(Sdk::ConsentType::AdStorage), Sdk::ConsentStatus::Denied);

    log.Clear();
    manager = Launch("DE");
    Start(manager);
    RunSeconds(1.0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(sdks->cmp.Banner()) << "answered on an earlier launch";
    ASSERT_EQ(manager->Context().CmpConsents.size(), 3u);
    EXPECT_TRUE(manager->Context().CmpConsents[0].status);
    EXPECT_EQ(sdks->analytics.Consent(Sdk::ConsentType::AnalyticsStorage), Sdk::ConsentStatus::Granted)
        << "the stored answers reach the new run's analytics";
}

// The language the game was given ("de_DE.UTF-8" as the environment spells it), else English
TEST_F(UserConsentManagerTest, TheDialogSpeaksTheLanguageItIsGiven) {
    struct Case {
        const char* language;
        const char* accept;
        const char* header;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", "Akzeptieren", "Datenschutz und Nutzungsbedingungen"},
                          Case{"hi", "स्वीकार करें", "गोपनीयता और शर्तें"}, Case{"th-TH", "ยอมรับ", "ความเป็นส่วนตัวและข้อกำหนด"},
                          Case{"fr", "Accept", "Privacy and Terms"}}) {
        SCOPED_TRACE(c.language);
        UserConsentManager* manager = Launch("US", OfflineAnswer::Ready, c.language);
        Engine::Task<void> shown = manager->ShowGdprDialog(true);
        RunSeconds(0.1);
        UCM::GDPRWindowController* dialog = Dialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->acceptText->GetText(), c.accept);
        EXPECT_EQ(dialog->headerText->GetText(), c.header);
        EXPECT_NE(dialog->descriptionText->GetText().find("Orvek Games"), std::string::npos);
        Click(dialog->GetGameObject(), "SafeArea/Panel/Accept");
        EXPECT_TRUE(shown.IsCompleted());
        RunSeconds(0.1);
    }
}

TEST_F(UserConsentManagerTest, AMissingSettingsAssetOrStepIsABrokenBuild) {
    auto settings = std::make_shared<UCM::UserConsentSettings>();
    settings->steps = {{"consent/steps/GdprStep"}};
    UCM::UserConsentSetup setup;
    setup.settings = settings;
    UserConsentManager::Configure(setup);
    try {
        UserConsentManager::Instance();
        FAIL() << "a module without its consent-management step";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "[Orvek User Consent Manager] Can't find GDPR or CMP step in User Consent "
                     "Settings! They are necessary!");
    }
    UserConsentManager::ResetForTests();
    Engine::Assets::SetRoot(folder.string());
    try {
        UserConsentManager::Instance();
        FAIL() << "a module without its settings";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "[Orvek User Consent Manager] Can't find User Consent Settings under Resources "
                     "folder!");
    }
}

}  // namespace
