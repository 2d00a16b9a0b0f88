#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/TargetFrameRate.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/UiComponents.h"
#include "flow/levels/LevelComponents.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/managers/AndroidBackButtonInputHandler.h"
#include "flow/managers/GameManager.h"
#include "flow/managers/LoadingPanel.h"
#include "flow/managers/ManagerComponents.h"
#include "sdk/IUserConsent.h"
#include "sdk/OfflineSdks.h"
#include "services/consent/ConsentTypes.h"
#include "services/consent/UserConsentManager.h"
#include "tests/support/GameReset.h"
#include "tests/support/ScratchFolder.h"

namespace ManagerTests {

using Game::Levels::LevelState;
using Game::Managers::GameManager;

// Stands for the level manager on each level template's root
class FakeLevelManager : public Engine::Behaviour, public Game::Levels::ILevelManager {
public:
    static Engine::Spline* PathToken() { return reinterpret_cast<Engine::Spline*>(&s_pathToken); }

    LevelState State() const override { return state; }
    int CollectedKeys() const override { return keys; }
    int CoinsAddedDuringLevel() const override { return coins; }
    Engine::Spline* Spline() const override { return PathToken(); }

    LevelState state = LevelState::WaitingToStart;
    int keys = 0;
    int coins = 0;

private:
    static inline char s_pathToken = 0;
};

struct OpenedBox {
    std::string title, message;
    int responseMask = 0;
    Data::Enums::MessageBoxResponse backButtonResponse{};
    UI::Managers::OnMessageBoxCallback callback;
};

class FakeWindowManager : public Engine::Behaviour, public UI::Managers::IWindowManager {
public:
    // Like the real one, initialising starts the consent flow, and the privacy policy is done
    // when the flow finishes
    void Init(int messageBox, int popup, int debug, Sdk::IUserConsent* consent) override {
        initLayers = {messageBox, popup, debug};
        if (!consent) return;
        privacyPolicyDone = false;
        consent->StartFlow([this] { privacyPolicyDone = true; });
    }
    bool IsPrivacyPolicyDone() const override { return privacyPolicyDone; }
    int PopupWindowCount() const override { return popups; }
    bool IsInWeaponSelection() const override { return inWeaponSelection; }
    void OpenMessageBox(const std::string& title, const std::string& message, int mask,
                        Data::Enums::MessageBoxResponse back, UI::Managers::OnMessageBoxCallback callback, std::any,
                        bool) override {
        boxes.push_back({title, message, mask, back, std::move(callback)});
    }
    void CloseMessageBox(Helpers::MessageBoxWindow* box) override { closed.push_back(box); }

    std::vector<int> initLayers;
    bool privacyPolicyDone = true;
    int popups = 0;
    bool inWeaponSelection = false;
    std::vector<OpenedBox> boxes;
    std::vector<Helpers::MessageBoxWindow*> closed;
};

class FakeAnalytics : public Engine::Behaviour, public Helpers::IAnalyticsManager {
public:
    void SetContext(Helpers::IAnalyticsContext* c) override { context = c; }
    void Setup() override { ++setups; }
    void LogAppEvent(const std::string&, const nlohmann::ordered_json&) override {}
    void SendAdEvent(Helpers::AdEventType, Helpers::AdEventAction, Helpers::AdEventResult, const std::string&,
                     std::optional<bool>) override {}
    void OnGameplayStart() override { ++gameplayStarts; }
    void OnLevelCompleted(const BaseEvents::LevelCompletedEvent& e) override { completed.push_back(e.levelIndex); }
    void OnLevelRestart(int levelIndex) override { restarts.push_back(levelIndex); }
    void SendLevelFinishGameClosed(int levelIndex) override { gameClosed.push_back(levelIndex); }

    Helpers::IAnalyticsContext* context = nullptr;
    int setups = 0;
    int gameplayStarts = 0;
    std::vector<int> completed, restarts, gameClosed;
};

class FakeCurrencyDisplay : public Engine::Behaviour, public UI::Components::ICurrencyDisplay {
public:
    struct Shown {
        int64_t newAmount, amountAdded;
        float delay;
        bool hasStart;
    };

    Data::Enums::CurrencyType Currency() const override { return currency; }
    void Create(int64_t initialValue, const Game::Managers::ISettings&) override { created = initialValue; }
    void AddCurrencyEvent(int64_t newAmount, int64_t amountAdded, float delay,
                          std::optional<glm::vec2> start) override {
        shown.push_back({newAmount, amountAdded, delay, start.has_value()});
    }
    int64_t ShownValue() const override { return shownValue; }

    Data::Enums::CurrencyType currency = Data::Enums::CurrencyType::Coin;
    std::optional<int64_t> created;
    std::vector<Shown> shown;
    int64_t shownValue = 0;
};

class FakeSkinSystem : public Engine::Behaviour, public Game::Skins::ISkinSystem {
public:
    void Create(Game::Managers::ISkinSaveData&, const Game::Managers::ISettings&, const Data::Configs::SkinsDataConfig&,
                const Data::Configs::TrySkinsConfig& trySkins, Helpers::IAdMediationManager*) override {
        m_trySkins = &trySkins;
    }
    int GetTrySkinIndexToAllSkins() const override { return trySkinIndexToAllSkins; }
    const std::vector<Data::Serializables::TrySkinData>& GetTrySkins() const override { return m_trySkins->data; }
    std::vector<int32_t> GetSkinsForRandomUnlock(int32_t) const override { return {}; }
    void UnlockSkin(int32_t, const std::string&) override {}
    bool EquipSkin(int32_t) override { return false; }

    int trySkinIndexToAllSkins = -1;

private:
    const Data::Configs::TrySkinsConfig* m_trySkins = nullptr;
};

class FakeAds : public Engine::Behaviour,
                public Helpers::IAdMediationManager,
                public Helpers::IAdTimeManager,
                public Helpers::IAttributionStarter {
public:
    void CreateOnStart(Helpers::IFirebase* firebase) override { startedWith.push_back(firebase); }
    void AllowLoadingAds() override { ++allowed; }
    void ShowBottomBanner() override { ++banners; }
    void HideBanner() override { ++bannersHidden; }
    bool IsAdReady(int adId) const override { return adId == readyAdId; }
    void ShowDebugger() override { ++debuggers; }
    bool IsShowingFullScreenAd() const override { return showingFullScreenAd; }
    void Create(int rewardedAdId) override { pacingCreatedWith.push_back(rewardedAdId); }
    void ShowReviewPromptIfAllowed() override { ++reviewPromptAsks; }
    void Create(const std::string& appId) override { attributionStartedWith.push_back(appId); }

    std::vector<Helpers::IFirebase*> startedWith;
    int allowed = 0;
    int banners = 0;
    int bannersHidden = 0;
    int readyAdId = -1;
    int debuggers = 0;
    bool showingFullScreenAd = false;
    std::vector<int> pacingCreatedWith;
    int reviewPromptAsks = 0;
    std::vector<std::string> attributionStartedWith;
};

class FakePlayer : public Engine::Behaviour, public Game::Players::IPlayer {
public:
    void Init(Engine::Spline* path, std::shared_ptr<const Data::Configs::PlayerConfig> config) override {
        initCalls.push_back({path, std::move(config)});
    }
    struct InitCall {
        Engine::Spline* path;
        std::shared_ptr<const Data::Configs::PlayerConfig> config;
    };
    std::vector<InitCall> initCalls;
};

class FakePlayerFactory : public Game::Players::IPlayerFactory {
public:
    Game::Players::IPlayer* Create() override {
        return Engine::GameObject::Create("Player")->AddComponent<FakePlayer>();
    }
};

// Engine and game state reset around each case; a scratch data folder and a scratch asset
// folder with three levels whose roots carry a FakeLevelManager; the outside SDKs as their
// offline stand-ins, set up from `sdkSettings`; a virtual-clock frame loop
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEverything();
        root = TestSupport::FreshScratchFolder("slashway-managers-");
        std::filesystem::create_directories(root / "data");
        Engine::Application::SetPersistentDataPath((root / "data").string());
        Data::Configs::RegisterConfigTypes();
        Game::Levels::RegisterLevelComponents();
        Game::Managers::RegisterManagerComponents();
        Engine::TypeRegistry::RegisterComponent<FakeLevelManager>("FakeLevelManager");
        Engine::RegisterUiComponents();
        UCM::RegisterConsentTypes();
        WriteAssets();
        Engine::Assets::SetRoot((root / "assets").string());
        config = MakeConfig();
        loop = std::make_unique<Engine::FrameLoop>();
    }

    void TearDown() override {
        // Requests still under way (the identity request's waits) see that their owners are
        // gone and end, rather than being dropped mid-wait
        Engine::World::Reset();
        for (int i = 0; i < 100 && Engine::MainThread::PendingCount() > 0; ++i) Engine::MainThread::Drain();
        ResetEverything();
        loop.reset();
        sdks.reset();
        Engine::Time::Reset();
        std::filesystem::remove_all(root);
    }

    static void ResetEverything() { TestSupport::ResetGameState(); }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    void WriteConfig(const std::string& name, const std::string& type, const std::string& fields) {
        Write("assets/config/" + name + ".json",
              R"({"kind": "config", "type": ")" + type + R"(", "fields": )" + fields + "}");
    }

    void WriteAssets() {
        for (const char* level : {"Level1", "Level2", "Level3_Bonus"})
            Write(std::string("assets/levels/") + level + ".json",
                  R"({"kind": "template", "root": {"name": ")" + std::string(level) +
                      R"(", "components": [{"type": "FakeLevelManager"}]}})");
        WriteConfig("LevelsOrderConfig", "LevelsOrderConfig", R"({"androidLevelFunnels": [{"datas": [
            {"Name": "Level1"}, {"Name": "Level2"}, {"Name": "Level3_Bonus", "Icon": "Bonus"}]}]})");
        WriteConfig("VibrationsConfig", "VibrationsConfig", R"({"skinUnlocked": "Heavy",
            "collisionWithProtector": "Light", "playerSwordCollision": "Light", "dropCollected": "Light"})");
        WriteConfig("SkinsDataConfig", "SkinsDataConfig", R"({"androidSkinsData": [
            {"m_category": 0, "m_name": "Trail"}, {"m_category": 1, "m_name": "Katana"},
            {"m_category": 1, "m_name": "Cleaver"}, {"m_category": 1, "m_name": "Saber"}]})");
        WriteConfig("TrySkinsConfig", "TrySkinsConfig",
                    R"({"data": [{"SkinName": "Katana"}, {"SkinName": "Cleaver"}, {"SkinName": "Saber"}]})");
        // A player configuration only has to name existing assets to be read
        std::string anyAsset = R"("config/VibrationsConfig")";
        std::string playerFields = "{";
        for (const char* key : {"egoCameraConfig", "smoothLookAtConfig", "splineMovementConfig", "vignetteFlashConfig",
                                "vignetteDeathConfig", "vignetteDamageConfig", "deathAnimationConfig"})
            playerFields += std::string(playerFields.size() > 1 ? ", " : "") + "\"" + key + "\": " + anyAsset;
        playerFields += "}";
        WriteConfig("PlayerDefault", "PlayerConfig", playerFields);
        WriteConfig("PlayerSecondLevel", "PlayerConfig", playerFields);
        WriteConfig("PlayerToLevelsConfig", "PlayerToLevelsConfig", R"({"defaultPlayerConfig": "config/PlayerDefault",
            "playerConfigs": [{"levelCount": 2, "playerConfig": "config/PlayerSecondLevel"}]})");
        Write("assets/players/Player.json", R"({"kind": "template", "root": {"name": "Player"}})");
        // The consent module's steps and a privacy dialog that is only an accept button
        for (const char* step : {"InitStep", "GdprStep", "CmpStep", "SettingsCmpStep"})
            Write(std::string("assets/consent/") + step + ".json",
                  R"({"kind": "config", "type": ")" + std::string(step) + R"(", "fields": {}})");
        Write("assets/consent/Dialog.json", R"({"kind": "template", "root": {"name": "Dialog",
            "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                           {"type": "GDPRWindowController", "fields": {"acceptButton": "Accept"}}],
            "children": [{"name": "Accept", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                           {"type": "Button"}]}]}})");
        WriteConfig("PlayerFactoryConfig", "PlayerFactoryConfig", R"({"prefab": "players/Player"})");
    }

    static std::shared_ptr<Data::Configs::GameConfig> MakeConfig() {
        auto made = std::make_shared<Data::Configs::GameConfig>();
        made->LevelsOrderConfig.address = "config/LevelsOrderConfig";
        made->VibrationsConfig.address = "config/VibrationsConfig";
        made->SkinsDataConfig.address = "config/SkinsDataConfig";
        made->TrySkinsConfig.address = "config/TrySkinsConfig";
        made->PlayerToLevelsConfig.address = "config/PlayerToLevelsConfig";
        made->PlayerFactoryConfig.address = "config/PlayerFactoryConfig";
        made->m_numKeysForChestRoom = 3;
        return made;
    }

    // A save file as an earlier run left it
    void WriteSave(const std::function<void(Assets::Scripts::Game::SaveData&)>& change) {
        Data::Configs::SkinsDataConfig skins = *Engine::Assets::LoadConfig(config->SkinsDataConfig);
        skins.Init();
        Game::Managers::SaveDataManager earlier(*config, skins);
        earlier.Create();
        change(earlier.Data());
        earlier.Save();
    }

    // The save file as the disk holds it now
    Assets::Scripts::Game::SaveData ReadSave() {
        Data::Configs::SkinsDataConfig skins = *Engine::Assets::LoadConfig(config->SkinsDataConfig);
        skins.Init();
        Game::Managers::SaveDataManager reader(*config, skins);
        reader.Create();
        reader.Load();
        return reader.Data();
    }

    // The first scene as the game builds it, with the fakes of the later subsystems: the
    // window manager on a child, the other services on an object of their own
    GameManager* Boot(bool withServices = true) {
        sdks = std::make_unique<Sdk::OfflineSdks>(sdkSettings);
        setup.sdk = sdks->Set();
        // A returning player has accepted the privacy dialog on an earlier launch
        if (privacyAcceptedBefore) Engine::Preferences::SetInt(UCM::UserConsentContext::kGdprKey, 1);
        UCM::UserConsentSetup consentSetup;
        consentSetup.cmp = &sdks->cmp;
        consentSetup.analytics = &sdks->analytics;
        consentSetup.language = "en";
        auto consentSettings = std::make_shared<UCM::UserConsentSettings>();
        consentSettings->cmpSettingsId = "test";
        consentSettings->popupPrefab.address = "consent/Dialog";
        consentSettings->supportedCountryCodes = {"de"};
        consentSettings->initStep.address = "consent/InitStep";
        consentSettings->settingsCmpStep.address = "consent/SettingsCmpStep";
        consentSettings->steps = {{"consent/GdprStep"}, {"consent/CmpStep"}};
        consentSetup.settings = consentSettings;
        consentSetup.localization = std::make_shared<UCM::UserConsentLocalization>();
        UCM::UserConsentManager::Configure(consentSetup);
        setup.sdk.consent = UCM::UserConsentManager::Instance();
        if (adjustSdks) adjustSdks(setup.sdk);
        if (withPlayerFactory)
            setup.createPlayerFactory = [](std::shared_ptr<const Data::Configs::PlayerFactoryConfig>) {
                return std::make_unique<FakePlayerFactory>();
            };
        setup.playVibration = [this](Data::Enums::VibrationType type) { vibrations.push_back(type); };
        setup.activateEventReporting = [this](const std::string& id) { appMetricaIds.push_back(id); };
        setup.createInterstitialPacing = [this] { ++interstitialPacings; };
        GameManager::Configure(setup);

        Engine::World::ConstructionScope scope;
        if (withServices) {
            Engine::GameObject* services = Engine::GameObject::Create("Services");
            analytics = services->AddComponent<FakeAnalytics>();
            ads = services->AddComponent<FakeAds>();
            skinSystem = services->AddComponent<FakeSkinSystem>();
            coins = services->AddComponent<FakeCurrencyDisplay>();
            keys = services->AddComponent<FakeCurrencyDisplay>();
            keys->currency = Data::Enums::CurrencyType::Key;
        }
        Engine::GameObject* go = Engine::GameObject::Create("GameManager");
        loader = go->AddComponent<Game::Levels::LevelPrefabLoader>();
        Engine::GameObject* panel = Engine::GameObject::Create("LoadingPanel", go->GetTransform());
        loadingPanel = panel->AddComponent<Game::Managers::LoadingPanel>();
        startupCamera = Engine::GameObject::Create("CameraStartup", go->GetTransform());
        if (withServices)
            windows = Engine::GameObject::Create("Canvas", go->GetTransform())->AddComponent<FakeWindowManager>();
        GameManager* gm = go->AddComponent<GameManager>();
        gm->gameConfig = config;
        gm->loadingPanel = loadingPanel;
        gm->SetStartupCamera(startupCamera);
        go->AddComponent<Game::Managers::AndroidBackButtonInputHandler>();
        return gm;
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) loop->RunFrame();
    }
    void RunSeconds(double seconds) { RunFrames(int(seconds * 60.0 + 0.5)); }

    // Frames until the boot has ended; one that never ends fails the case instead of hanging it
    void RunUntilBooted(GameManager* gm, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && gm->BootStep() != GameManager::kBootFinished; ++i) loop->RunFrame();
        ASSERT_EQ(gm->BootStep(), GameManager::kBootFinished)
            << "the boot did not finish in " << maxFrames << " frames";
    }

    FakeLevelManager* Level() { return dynamic_cast<FakeLevelManager*>(GameManager::CurrentLevel()); }
    std::string PlacedLevelName() {
        Engine::GameObject* level = loader->CurrentLevel();
        return level ? level->Name() : "";
    }

    std::filesystem::path root;
    std::shared_ptr<Data::Configs::GameConfig> config;
    std::unique_ptr<Engine::FrameLoop> loop;
    Sdk::OfflineSettings sdkSettings;
    std::unique_ptr<Sdk::OfflineSdks> sdks;
    Game::Managers::GameManagerSetup setup;
    // Replaces offline SDKs with others before the game manager sees them
    std::function<void(Sdk::SdkSet&)> adjustSdks;
    bool withPlayerFactory = true;
    // False: a first launch, which shows the privacy dialog
    bool privacyAcceptedBefore = true;

    Game::Levels::LevelPrefabLoader* loader = nullptr;
    Game::Managers::LoadingPanel* loadingPanel = nullptr;
    Engine::GameObject* startupCamera = nullptr;
    FakeWindowManager* windows = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeAds* ads = nullptr;
    FakeSkinSystem* skinSystem = nullptr;
    FakeCurrencyDisplay* coins = nullptr;
    FakeCurrencyDisplay* keys = nullptr;

    std::vector<Data::Enums::VibrationType> vibrations;
    std::vector<std::string> appMetricaIds;
    int interstitialPacings = 0;
};

}  // namespace ManagerTests
