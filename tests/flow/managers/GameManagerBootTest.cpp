#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "flow/services/AppIdHandler.h"
#include "services/consent/GDPRWindowController.h"
#include "tests/flow/managers/ManagerFixture.h"

namespace ManagerTests {
namespace {

using Sdk::OfflineAnswer;

size_t IndexOfLine(const Engine::LogCapture& log, const std::string& text) {
    for (size_t i = 0; i < log.Records().size(); ++i)
        if (log.Records()[i].message.find(text) != std::string::npos) return i;
    return std::string::npos;
}

class GameManagerBootTest : public ManagerTest {};

std::vector<UCM::GDPRWindowController*> PrivacyDialogs() {
    std::vector<UCM::GDPRWindowController*> found;
    Engine::World::ForEachGameObject([&found](Engine::GameObject& object) {
        if (auto* dialog = object.GetComponent<UCM::GDPRWindowController>()) found.push_back(dialog);
    });
    return found;
}

TEST_F(GameManagerBootTest, FirstStartLoadsLevelZeroAndRunsEverySdkStepInOrder) {
    Engine::LogCapture log;
    GameManager* gm = Boot();

    // Creation: the first boot step already asked for the level
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(Engine::TargetFrameRate::Get(), 60);
    EXPECT_FALSE(loadingPanel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(gm->BootStep(), 1);
    EXPECT_TRUE(gm->BootLevelLoad().Valid());
    EXPECT_EQ(coins->created, 0);
    EXPECT_EQ(keys->created, 0);

    RunFrames(1);
    EXPECT_EQ(ads->pacingCreatedWith, std::vector<int>{1});
    RunSeconds(1.5);
    EXPECT_LT(gm->BootStep(), 7) << "two seconds of real-time pauses come before the analytics step";
    RunUntilBooted(gm);

    EXPECT_EQ(PlacedLevelName(), "Level1");
    EXPECT_EQ(gm->CurrentLevelIndex(), 0);
    EXPECT_TRUE(analytics->gameClosed.empty());
    EXPECT_FALSE(log.Contains("GameClose"));
    EXPECT_EQ(analytics->context, static_cast<Helpers::IAnalyticsContext*>(gm)) << "the analytics read this game";

    EXPECT_EQ(windows->initLayers, (std::vector<int>{6, 3, 9}));
    size_t gdpr = IndexOfLine(log, "GameManager_Init: waiting for GDPR.");
    size_t services = IndexOfLine(log, "GameManager_Init: waiting for initialization of GameServices.");
    ASSERT_NE(gdpr, std::string::npos);
    ASSERT_NE(services, std::string::npos);
    EXPECT_LT(gdpr, services);
    EXPECT_TRUE(gm->GdprInitialized());
    EXPECT_FALSE(loadingPanel->GetGameObject()->ActiveSelf()) << "consent was given, so the panel never showed";

    // The installation id reaches every SDK that is told it
    const std::string& appId = gm->GetComponent<::Services::AppIdHandler>()->AppId();
    EXPECT_FALSE(appId.empty());
    EXPECT_EQ(ads->startedWith, std::vector<Helpers::IFirebase*>{gm});
    EXPECT_EQ(sdks->adMediation.UserId(), appId);
    EXPECT_EQ(appMetricaIds, std::vector<std::string>{appId});
    EXPECT_EQ(ads->attributionStartedWith, std::vector<std::string>{appId});
    EXPECT_EQ(interstitialPacings, 1);
    EXPECT_EQ(analytics->setups, 1);
    EXPECT_TRUE(GameManager::IsFacebookInitialized());

    RunFrames(1);
    EXPECT_NE(gm->FirebaseApp(), nullptr);
    EXPECT_TRUE(sdks->analytics.IsCollectionEnabled());
    for (std::string_view key : sdks->analytics.DebugModePreferenceKeys())
        EXPECT_EQ(Engine::Preferences::GetString(key), "true");
    EXPECT_FALSE(startupCamera->ActiveSelf());
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "Slashway.dat")) << "nothing was won, so nothing is written";
}

TEST_F(GameManagerBootTest, MoreRunsStartedThanFinishedReportsOneGameCloseForTheSavedLevel) {
    WriteSave([](Assets::Scripts::Game::SaveData& save) {
        save.m_levelCount = 4;
        save.levelStartCounter = 3;
        save.levelFinishCounter = 2;
    });
    GameManager* gm = Boot();
    EXPECT_EQ(analytics->gameClosed, std::vector<int>{1}) << "4 levels won, wrapped round a list of 3";
    RunUntilBooted(gm);
    EXPECT_EQ(analytics->gameClosed.size(), 1u);
    EXPECT_EQ(PlacedLevelName(), "Level2");
}

// Each wait of the boot holds it for as long as its service is not there yet
struct WaitCase {
    const char* name;
    void (*configure)(Sdk::OfflineSettings&);
    int stepHeldIn;
    bool panelShown;
};

class BootWaitTest : public ManagerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(BootWaitTest, HoldsInItsStepUntilTheServiceAnswers) {
    const WaitCase& c = GetParam();
    c.configure(sdkSettings);
    GameManager* gm = Boot();
    RunSeconds(4.0);
    EXPECT_EQ(gm->BootStep(), c.stepHeldIn);
    EXPECT_EQ(loadingPanel->GetGameObject()->ActiveSelf(), c.panelShown);
    RunSeconds(4.0);
    EXPECT_EQ(gm->BootStep(), GameManager::kBootFinished);
}

const WaitCase kWaitCases[] = {
    // Consent was given on an earlier launch; the boot waits for the consent-management SDK
    {"ConsentSlow",
     [](Sdk::OfflineSettings& s) {
         s.consent.answer = OfflineAnswer::Slow;
         s.consent.delaySeconds = 5.0f;
     },
     2, false},
    {"ServicesSlow",
     [](Sdk::OfflineSettings& s) {
         s.gameServices = {OfflineAnswer::Slow, 5.0f};
     },
     3, false},
    {"IdentitySlow",
     [](Sdk::OfflineSettings& s) {
         s.identity = {OfflineAnswer::Slow, 5.0f};
     },
     4, false},
};

INSTANTIATE_TEST_SUITE_P(Waits, BootWaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An SDK that never answers holds its boot step no longer than its own limit, and the wait
// says every few seconds what it waits for
struct SilentCase {
    const char* name;
    void (*configure)(Sdk::OfflineSettings&);
    int stepHeldIn;
    double limitSeconds;
    const char* waitingFor;
    const char* givenUp;
};

class SilentSdkTest : public ManagerTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentSdkTest, HoldsTheBootNoLongerThanItsLimitAndSaysWhatItWaitsFor) {
    const SilentCase& c = GetParam();
    c.configure(sdkSettings);
    Engine::LogCapture log;
    GameManager* gm = Boot();
    // The limit counts from the step's start (the consent flow before it takes half a second)
    for (int frame = 0; frame < 600 && gm->BootStep() < c.stepHeldIn; ++frame) RunFrames(1);
    RunSeconds(c.limitSeconds - 0.5);
    EXPECT_EQ(gm->BootStep(), c.stepHeldIn);
    EXPECT_TRUE(log.Contains(std::string("GameManager_Init: still waiting for ") + c.waitingFor + " after 5 s."));
    EXPECT_TRUE(log.Contains(std::string("GameManager_Init: still waiting for ") + c.waitingFor + " after 10 s."));
    RunSeconds(1.0);
    EXPECT_GT(gm->BootStep(), c.stepHeldIn);
    EXPECT_TRUE(log.Contains(c.givenUp));
    RunUntilBooted(gm);
    EXPECT_EQ(PlacedLevelName(), "Level1");
}

const SilentCase kSilentCases[] = {
    {"Consent", [](Sdk::OfflineSettings& s) { s.consent.answer = OfflineAnswer::Never; }, 2, 20.0,
     "GDPR (the consent SDK's flow)", "CMP step skipped because of timeout"},
    {"Services",
     [](Sdk::OfflineSettings& s) {
         s.gameServices = {OfflineAnswer::Never, 0.0f};
     },
     3, 20.0, "GameServices (the online-services SDK)",
     "no answer from GameServices (the online-services SDK) after 20 s"},
    {"Identity",
     [](Sdk::OfflineSettings& s) {
         s.identity = {OfflineAnswer::Never, 0.0f};
     },
     4, 21.0, "the application id (the identity SDK)", "Failed to request application identity after 3 attempts"},
};

INSTANTIATE_TEST_SUITE_P(Silent, SilentSdkTest, ::testing::ValuesIn(kSilentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A first launch: the level loads behind the loading panel while the privacy dialog waits for
// the player; accepting it takes the panel down and the boot goes on
TEST_F(GameManagerBootTest, AFirstLaunchHoldsTheBootBehindTheLoadingPanelUntilThePrivacyDialogIsAccepted) {
    privacyAcceptedBefore = false;
    GameManager* gm = Boot();
    RunSeconds(30.0);
    EXPECT_EQ(gm->BootStep(), 2);
    EXPECT_TRUE(loadingPanel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(gm->GdprInitialized());
    EXPECT_EQ(PlacedLevelName(), "Level1") << "the level loads behind the panel";
    auto dialogs = PrivacyDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->acceptButton->OnClick().Invoke();
    RunUntilBooted(gm);
    EXPECT_TRUE(gm->GdprInitialized());
    EXPECT_TRUE(UCM::UserConsentManager::Instance()->GdprConsent());
    EXPECT_FALSE(loadingPanel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(PrivacyDialogs().empty()) << "the dialog is gone";
}

TEST_F(GameManagerBootTest, AFailedIdentityRequestStillBootsWithAnEmptyId) {
    sdkSettings.identity = {OfflineAnswer::Fail, 0.0f};
    GameManager* gm = Boot();
    RunUntilBooted(gm);
    EXPECT_TRUE(gm->GetComponent<::Services::AppIdHandler>()->AppId().empty());
    EXPECT_EQ(ads->attributionStartedWith, std::vector<std::string>{""});
}

// An analytics SDK whose check cannot even start
class ThrowingAnalyticsSdk : public Sdk::IAnalyticsSdk {
public:
    Engine::Task<Sdk::DependencyStatus> CheckAndFixDependenciesAsync() override {
        throw std::runtime_error("no play services");
    }
    Sdk::AnalyticsApp* DefaultApp() override { return nullptr; }
    void SetAnalyticsCollectionEnabled(bool) override {}
    bool IsCollectionEnabled() const override { return false; }
    std::array<std::string_view, 2> DebugModePreferenceKeys() const override { return {"debug_a", "debug_b"}; }
    void LogEvent(const std::string&, const nlohmann::ordered_json&) override {}
    void SetConsent(const std::map<Sdk::ConsentType, Sdk::ConsentStatus>&) override {}
};

TEST_F(GameManagerBootTest, UnavailableAnalyticsAreLoggedAndTheGameGoesOnWithoutThem) {
    sdkSettings.analytics = {OfflineAnswer::Fail, 0.0f};
    Engine::LogCapture log;
    GameManager* gm = Boot();
    RunUntilBooted(gm);
    RunFrames(2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Could not resolve all analytics SDK dependencies: UnavailableMissing"));
    EXPECT_EQ(gm->FirebaseApp(), nullptr);
    EXPECT_FALSE(sdks->analytics.IsCollectionEnabled());
    EXPECT_FALSE(startupCamera->ActiveSelf());
}

TEST_F(GameManagerBootTest, AnAnalyticsCheckThatThrowsIsLoggedAndTheBootEnds) {
    ThrowingAnalyticsSdk throwing;
    adjustSdks = [&throwing](Sdk::SdkSet& set) { set.analytics = &throwing; };
    Engine::LogCapture log;
    GameManager* gm = Boot();
    RunUntilBooted(gm);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no play services"));
    EXPECT_EQ(gm->FirebaseApp(), nullptr);
    EXPECT_FALSE(startupCamera->ActiveSelf());
}

TEST_F(GameManagerBootTest, ASecondGameManagerRemovesItselfWithoutTouchingTheFirst) {
    GameManager* first = Boot();
    RunUntilBooted(first);
    Engine::GameObject* placed = loader->CurrentLevel();

    Engine::GameObject* again = Engine::GameObject::Create("GameManager");
    again->AddComponent<Game::Levels::LevelPrefabLoader>();
    again->AddComponent<GameManager>()->gameConfig = config;
    EXPECT_TRUE(again->IsDestroying());
    RunFrames(2);

    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(loader->CurrentLevel(), placed) << "the duplicate loaded no level";
    EXPECT_EQ(Engine::GameObject::Find("GameManager"), first->GetGameObject());
}

}  // namespace
}  // namespace ManagerTests

namespace ManagerTests {
namespace {

// Nothing is asked of the ad, analytics, attribution or social SDKs before the consent flow
// has finished on a first launch; after it they start in the boot's fixed order
TEST_F(GameManagerBootTest, OnAFirstLaunchNoOtherSdkIsCalledBeforeTheConsentFlowHasFinished) {
    privacyAcceptedBefore = false;
    Engine::LogCapture log;
    GameManager* gm = Boot();
    auto untouched = [this, gm] {
        return ads->startedWith.empty() && ads->attributionStartedWith.empty() && appMetricaIds.empty() &&
               analytics->setups == 0 && interstitialPacings == 0 && !sdks->adMediation.IsInitialized() &&
               sdks->adMediation.UserId().empty() && !sdks->analytics.IsCollectionEnabled() &&
               gm->FirebaseApp() == nullptr && !GameManager::IsFacebookInitialized();
    };
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(untouched()) << "frame " << frame << " while the privacy dialog waits";
    }
    EXPECT_EQ(sdks->cmp.InitializeCalls(), 1) << "the consent-management SDK starts first";
    EXPECT_EQ(sdks->analytics.Consent(Sdk::ConsentType::AnalyticsStorage), Sdk::ConsentStatus::Denied);
    auto dialogs = PrivacyDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->acceptButton->OnClick().Invoke();
    while (!windows->privacyPolicyDone) {
        ASSERT_TRUE(untouched()) << "before the flow has finished";
        RunFrames(1);
    }
    EXPECT_EQ(sdks->analytics.Consent(Sdk::ConsentType::AnalyticsStorage), Sdk::ConsentStatus::Granted)
        << "the consents are set inside the flow";
    RunUntilBooted(gm);
    RunFrames(1);
    std::vector<size_t> order;
    for (const char* line :
         {"[Orvek User Consent Manager] UCM flow finished!",
          "GameManager_Init: waiting for initialization of GameServices.",
          "GameManager_Init: waiting for the application id.",
          "Application Id : ", "GameManager_Init: starting the attribution SDK.",
          "GameManager_Init: starting the analytics SDK.", "The analytics SDK's dependencies are available."}) {
        order.push_back(IndexOfLine(log, line));
        ASSERT_NE(order.back(), std::string::npos) << line;
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_FALSE(untouched());
}

}  // namespace
}  // namespace ManagerTests
