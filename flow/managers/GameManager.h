#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IEventListener.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelsOrderConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/VibrationType.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "flow/ICurrencyDisplay.h"
#include "flow/IPlayer.h"
#include "flow/ISkinSystem.h"
#include "flow/IWindowManager.h"
#include "flow/levels/ILevelManager.h"
#include "flow/managers/IHitComboManager.h"
#include "flow/managers/Link.h"
#include "sdk/SdkSet.h"
#include "services/IAdMediationManager.h"
#include "services/IAdTimeManager.h"
#include "services/IAnalyticsContext.h"
#include "services/IAnalyticsManager.h"
#include "services/IAttributionStarter.h"
#include "services/IFirebase.h"

namespace BaseEvents {
class LoadingLevelEvent;
}  // namespace BaseEvents

namespace Game::Levels {
class LevelPrefabLoader;
}  // namespace Game::Levels

namespace Game::Managers {

class LoadingPanel;

// What the game manager reaches beyond its scene: the outside SDKs, the makers of the plain
// services it owns and the static entry points of later subsystems. The application fills it
// before the first scene is built; whatever is left empty is skipped without a word
struct GameManagerSetup {
    Sdk::SdkSet sdk;
    std::function<std::unique_ptr<IHitComboManager>()> createHitComboManager;
    std::function<std::unique_ptr<Players::IPlayerFactory>(std::shared_ptr<const Data::Configs::PlayerFactoryConfig>)>
        createPlayerFactory;
    // Starts the event-reporting analytics SDK under the installation's id
    std::function<void(const std::string& userProfileId)> activateEventReporting;
    std::function<void()> createInterstitialPacing;
    std::function<void(Data::Enums::VibrationType)> playVibration;
    // The index of the level order to start at (the save's count of won levels picks it
    // otherwise); the count itself stays as saved and goes up with the wins as ever
    std::optional<int> startLevelIndex;
    // Plays this level template: from its place in the level order, or as the only level
    std::string startLevelName;
};

// The one long-lived component: it owns the save data and the services that outlive a level,
// boots the game (first level, consent, outside services), drains the event bus every frame and
// answers the level flow: progress saved on a win, the next level on leaving the win screen,
// the same level on retry, a new player on every placed level.
//
// The services that are components of the first scene (skin system, currency displays, ad
// managers, analytics, attribution) are found by their interfaces when the game manager is
// created, so they must exist by then; the window manager is found among its children at the
// second boot step.
class GameManager : public Engine::Behaviour,
                    public Helpers::IEventListener,
                    public Helpers::IFirebase,
                    public Helpers::IAnalyticsContext {
public:
    // Read when a game manager is created
    static void Configure(GameManagerSetup setup);
    // Forgets the setup, the instance and the static flags
    static void ResetForTests();

    // Root configuration; given by whoever builds the scene, before the manager wakes
    std::shared_ptr<const Data::Configs::GameConfig> gameConfig;
    Engine::Handle<LoadingPanel> loadingPanel;

    static GameManager* Instance();
    static SaveDataManager* GetSaveDataManager();
    static const Data::Configs::GameConfig* Data();
    static Levels::LevelPrefabLoader* LevelPrefabLoader();
    // The level manager on the root of the placed level, or null
    static Levels::ILevelManager* CurrentLevel();
    static bool HasPlayer();
    static bool IsLevelLoaded();
    static bool IsTutorialLevel();
    static bool IsAppMetricaInitialized() { return true; }
    static bool IsFacebookInitialized();
    // The coin display's shown value, formatted with digit grouping
    static std::string GetCoinsText();

    // The consent flow has finished (boot step 3)
    bool GdprInitialized() const { return m_gdprInitialized; }
    Players::IPlayer* Player() const { return m_player.Get(); }
    bool IsPressingMouse() const;
    ::UI::Components::ICurrencyDisplay* CoinDisplayManager() const { return m_coinDisplayManager.Get(); }
    ::UI::Components::ICurrencyDisplay* KeyDisplayManager() const { return m_keyDisplayManager.Get(); }
    const Data::Serializables::LevelFunnel& LevelFunnel() const { return _levelFunnel; }
    Sdk::AnalyticsApp* FirebaseApp() const override { return _firebaseApp; }
    Sdk::AnalyticsApp* GetFirebaseApp() const { return _firebaseApp; }
    ::UI::Managers::IWindowManager* WindowManager() const { return _uiManager.Get(); }
    // The outside SDKs the game runs on
    const Sdk::SdkSet& Sdks() const { return m_sdk; }
    Helpers::IAdMediationManager* AppLovinManager() const { return m_appLovinManager.Get(); }
    Helpers::IAdTimeManager* AdTimeManager() const { return m_adTimeManager.Get(); }
    Helpers::IAnalyticsManager* Analytics() const { return _facebook.Get(); }
    // The save data's level wrapped round the active level list, moved on by a start level
    // chosen at launch and by every level skipped
    int CurrentLevelIndex() const;
    // The levels that could not be loaded and were skipped, in the order it happened
    const std::vector<std::string>& SkippedLevels() const { return m_skippedLevels; }

    // A run may start: the level waits for it, no pop-up or weapon selection is open and the
    // consent flow has finished
    bool CanStartGame() const;
    // Takes back the coins of the failed attempt, then reloads the level; the task fails with
    // the load
    Engine::Task<void> RestartLevel();

    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;
    void LoadingLevelEventListener(const BaseEvents::LoadingLevelEvent& loadingLevelEvent);
    void SkinUnlockedEventListener(const BaseEvents::BaseEvent& baseEvent);

    // The boot step running or waiting, 1 to 7; 0 before the boot, kBootFinished once it ended
    static constexpr int kBootFinished = 8;
    int BootStep() const { return m_bootStep; }
    // The level load that the first boot step started
    const Engine::Task<void>& BootLevelLoad() const { return m_bootLevelLoad; }
    // The camera shown from scene start until the boot has finished
    void SetStartupCamera(Engine::GameObject* camera) { m_cameraStartup = camera; }

    static void Describe(Engine::FieldList<GameManager>& f);

    // What the analytics manager reads of the game
    SaveDataManager* AnalyticsSaveData() const override { return m_saveDataManager.get(); }
    int AnalyticsLevelIndex() const override { return m_saveDataManager ? CurrentLevelIndex() : 0; }
    int AnalyticsLevelsCount() const override;
    const Data::Serializables::LevelData* AnalyticsLevel(int levelIndex) const override;
    const Data::Serializables::SkinData* AnalyticsSkin(int skinIndex) const override;
    std::optional<float> AnalyticsPlayerProgress() const override;
    bool AnalyticsIsAdReady(int adId) const override;
    bool AnalyticsSocialStarted() const override { return IsFacebookInitialized(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpLevelOrder();
    void FindSceneServices();
    void CreateOwnedServices();
    void RegisterListeners();
    Engine::Routine Init();
    void StartAnalyticsSdk();
    void ShowLoadingPanelWithoutConsent();
    void OnLevelLoadFailed(int levelIndex);
    void OnLevelCompleted(const BaseEvents::BaseEvent& baseEvent);
    void OnWinScreenContinue();
    void OnAddCurrency(const BaseEvents::BaseEvent& baseEvent);

    // Loaded records are shared and read-only: the level order and the skin list are
    // initialised on copies of their own. The save data keeps references to these, so they
    // are declared before it
    std::shared_ptr<const Data::Configs::GameConfig> m_config;
    Data::Configs::LevelsOrderConfig m_levelsOrder;
    Data::Configs::SkinsDataConfig m_skinsData;
    Data::Configs::TrySkinsConfig m_trySkins;

    std::unique_ptr<SaveDataManager> m_saveDataManager;
    Link<::UI::Components::ICurrencyDisplay> m_coinDisplayManager;
    Link<::UI::Components::ICurrencyDisplay> m_keyDisplayManager;
    Engine::Handle<Engine::GameObject> m_cameraStartup;
    Link<Skins::ISkinSystem> m_skinSystem;
    Link<Helpers::IAdTimeManager> m_adTimeManager;
    Link<Helpers::IAdMediationManager> m_appLovinManager;
    Link<Helpers::IAttributionStarter> m_appsFlyer;
    Link<Helpers::IAnalyticsManager> _facebook;
    Engine::Handle<Levels::LevelPrefabLoader> _levelPrefabLoader;
    std::unique_ptr<Players::IPlayerFactory> _playerFactory;
    Link<::UI::Managers::IWindowManager> _uiManager;
    Sdk::AnalyticsApp* _firebaseApp = nullptr;
    std::unique_ptr<IHitComboManager> _hitComboManager;
    Data::Serializables::LevelFunnel _levelFunnel;
    Link<Players::IPlayer> m_player;

    Sdk::SdkSet m_sdk;
    Engine::Task<void> m_bootLevelLoad;
    // Added to the saved level count to pick the level played
    int64_t m_levelShift = 0;
    std::vector<std::string> m_skippedLevels;
    int m_failedLoadsInARow = 0;
    bool m_skipPending = false;
    int m_bootStep = 0;
    bool m_gdprInitialized = false;
    bool m_isDuplicate = false;
    bool m_listening = false;
    int m_gameplayStartSubscription = -1;
};

}  // namespace Game::Managers
