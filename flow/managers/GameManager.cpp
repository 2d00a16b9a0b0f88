#include "flow/managers/GameManager.h"

#include <algorithm>

#include <exception>
#include <limits>
#include <utility>

#include "core/EventManager.h"
#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/helpers/HelperFunctions.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/TargetFrameRate.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "flow/UILayer.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/managers/LoadingPanel.h"
#include "flow/services/AppIdHandler.h"
#include "flow/services/InitializeGameServices.h"
#include "sdk/IAdMediationSdk.h"
#include "sdk/IAnalyticsSdk.h"
#include "sdk/IAppIdentity.h"
#include "sdk/IGameServices.h"
#include "sdk/IUserConsent.h"

namespace Game::Managers {
namespace {

using namespace BaseEvents;
using Data::Enums::CurrencyType;
using ::UI::Managers::UILayer;

constexpr const char* kTag = "GAME";
constexpr int kTargetFrameRate = 60;
// The bus may spend this much real time per frame
constexpr float kEventBudgetSeconds = 0.0055555557f;
constexpr int kRewardedAdId = 1;
// Real seconds between the notes of a boot wait that goes on
constexpr double kWaitNoteSeconds = 5.0;
// The online services have no time-out of their own: the boot goes on without them after this
constexpr double kGameServicesWaitLimit = 20.0;
// The identity request gives up after three attempts of 5 s with 3 s between them (21 s)
constexpr double kIdentityWaitLimit = 22.0;

struct StaticState {
    GameManagerSetup setup;
    Engine::Handle<GameManager> instance;
    bool socialSdkStarted = false;
};

StaticState& Statics() {
    static StaticState state;
    return state;
}

// A boot wait for an outside SDK: over once the SDK has answered, or after its limit of real
// time (0: none); meanwhile it says every few seconds what it waits for
class SdkWait {
public:
    SdkWait(std::string what, double limitSeconds)
        : m_what(std::move(what)),
          m_limit(limitSeconds),
          m_started(Engine::Time::RealtimeSinceStartupAsDouble()),
          m_nextNote(m_started + kWaitNoteSeconds) {}

    bool IsOver(bool answered) {
        if (answered) return true;
        double now = Engine::Time::RealtimeSinceStartupAsDouble();
        std::string waited = std::to_string(int(now - m_started + 0.5)) + " s";
        if (m_limit > 0.0 && now - m_started >= m_limit) {
            Engine::Log::Error(kTag, "GameManager_Init: no answer from " + m_what + " after " + waited +
                                         "; going on without it.");
            return true;
        }
        if (now >= m_nextNote) {
            Engine::Log::Info(kTag, "GameManager_Init: still waiting for " + m_what + " after " + waited + ".");
            m_nextNote += kWaitNoteSeconds;
        }
        return false;
    }

private:
    std::string m_what;
    double m_limit;
    double m_started;
    double m_nextNote;
};

template <class T>
std::shared_ptr<const T> LoadIfSet(const Engine::AssetRef<T>& ref) {
    return ref.IsSet() ? Engine::Assets::LoadConfig(ref) : nullptr;
}

}  // namespace

void GameManager::Configure(GameManagerSetup setup) { Statics().setup = std::move(setup); }

void GameManager::ResetForTests() { Statics() = StaticState{}; }

void GameManager::Describe(Engine::FieldList<GameManager>& f) {
    f.Field("loadingPanel", &GameManager::loadingPanel);
    f.Field("m_cameraStartup", &GameManager::m_cameraStartup);
}

GameManager* GameManager::Instance() { return Statics().instance.Get(); }

SaveDataManager* GameManager::GetSaveDataManager() {
    GameManager* gm = Instance();
    return gm ? gm->m_saveDataManager.get() : nullptr;
}

const Data::Configs::GameConfig* GameManager::Data() {
    GameManager* gm = Instance();
    return gm ? gm->m_config.get() : nullptr;
}

Levels::LevelPrefabLoader* GameManager::LevelPrefabLoader() {
    GameManager* gm = Instance();
    return gm ? gm->_levelPrefabLoader.Get() : nullptr;
}

Levels::ILevelManager* GameManager::CurrentLevel() {
    Levels::LevelPrefabLoader* loader = LevelPrefabLoader();
    Engine::GameObject* level = loader ? loader->CurrentLevel() : nullptr;
    return level ? level->GetComponent<Levels::ILevelManager>() : nullptr;
}

bool GameManager::HasPlayer() {
    GameManager* gm = Instance();
    return gm && gm->m_player;
}

bool GameManager::IsLevelLoaded() {
    Levels::LevelPrefabLoader* loader = LevelPrefabLoader();
    return loader && loader->IsLevelLoaded();
}

bool GameManager::IsTutorialLevel() {
    GameManager* gm = Instance();
    return gm && gm->CurrentLevelIndex() == 0;
}

bool GameManager::IsFacebookInitialized() { return Statics().socialSdkStarted; }

std::string GameManager::GetCoinsText() {
    GameManager* gm = Instance();
    if (!gm) return {};
    ::UI::Components::ICurrencyDisplay* coins = gm->m_coinDisplayManager.Get();
    return Helpers::HelperFunctions::FormatLongNumber(coins ? coins->ShownValue() : gm->m_saveDataManager->GetCoins());
}

bool GameManager::IsPressingMouse() const { return Engine::Input::PointerHeld(); }

int GameManager::CurrentLevelIndex() const {
    Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get();
    int count = loader ? loader->LevelsCount() : 0;
    const Assets::Scripts::Game::SaveData& saved = m_saveDataManager->Data();
    if (m_levelShift == 0 || count <= 0) return saved.LevelIndex(count);
    int64_t index = (int64_t(saved.m_levelCount) + m_levelShift) % count;
    return int(index < 0 ? index + count : index);
}

void GameManager::Awake() {
    if (Instance() && Instance() != this) {
        m_isDuplicate = true;
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    if (LoadingPanel* panel = loadingPanel.Get()) panel->GetGameObject()->SetActive(false);
    Statics().instance = this;
    Engine::Object::DontDestroyOnLoad(this);
    Engine::TargetFrameRate::Set(kTargetFrameRate);
    m_sdk = Statics().setup.sdk;
    // The identity handler is a component beside this one; it asks the identity plug-in
    if (!m_sdk.appIdentity && m_sdk.appIdProvider) {
        auto* handler = GetComponent<::Services::AppIdHandler>();
        if (!handler) handler = GetGameObject()->AddComponent<::Services::AppIdHandler>();
        handler->SetProvider(m_sdk.appIdProvider);
        m_sdk.appIdentity = handler;
    }
    // So is the start of the online services, unless a scene brought its own
    if (m_sdk.gameServices && !Helpers::InitializeGameServices::Instance())
        GetGameObject()->AddComponent<Helpers::InitializeGameServices>()->SetServices(m_sdk.gameServices);
    if (!gameConfig) {
        Engine::Log::Error(kTag, "GameManager has no game configuration; running on the defaults");
        gameConfig = std::make_shared<Data::Configs::GameConfig>();
    }
    m_config = gameConfig;

    SetUpLevelOrder();
    FindSceneServices();
    CreateOwnedServices();
    // Before the boot, whose first step may already report the last run's unfinished level
    if (auto* analytics = _facebook.Get()) analytics->SetContext(this);
    m_gameplayStartSubscription = Levels::LevelManager::SubscribeGameplayStart([] {
        if (GameManager* gm = Instance())
            if (auto* analytics = gm->_facebook.Get()) analytics->OnGameplayStart();
    });
    Engine::StartCoroutine(this, Init());
    RegisterListeners();
}

void GameManager::SetUpLevelOrder() {
    _levelPrefabLoader = GetComponent<Levels::LevelPrefabLoader>();
    if (auto order = LoadIfSet(m_config->LevelsOrderConfig)) m_levelsOrder = *order;
    m_levelsOrder.Init();
    if (!m_levelsOrder.LevelFunnels().empty()) _levelFunnel = m_levelsOrder.LevelFunnels().front();
    else Engine::Log::Error(kTag, "The level order has no level funnel");
    if (const std::string& name = Statics().setup.startLevelName; !name.empty()) {
        auto& datas = _levelFunnel.datas;
        auto found = std::find_if(datas.begin(), datas.end(), [&](const auto& data) { return data.Name == name; });
        if (found != datas.end()) {
            Statics().setup.startLevelIndex = int(found - datas.begin());
        } else {
            Engine::Log::Info(kTag, "Playing \"" + name + "\" as the only level");
            datas = {Data::Serializables::LevelData(name, 0, 0)};
            Statics().setup.startLevelIndex = 0;
        }
    }
    if (_levelFunnel.datas.empty()) {
        // Nothing would ever be placed, and the game would wait for it without a word
        Engine::Log::Error(kTag, "The level order is empty: there is no level to play");
        Engine::Application::Quit(1);
    }
    Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get();
    if (!loader) {
        Engine::Log::Error(kTag, "GameManager found no LevelPrefabLoader on its object");
        return;
    }
    loader->SetScenePrefabsArray(_levelFunnel.datas);
    Engine::Handle<GameManager> self(this);
    loader->SetLoadFailedHandler([self](int levelIndex, const std::string&) {
        if (GameManager* gm = self.Get()) gm->OnLevelLoadFailed(levelIndex);
    });
}

// A level that cannot be loaded is passed over for the next one in the order, without
// counting as won; once every level of the order has failed in a row there is nothing left to play
void GameManager::OnLevelLoadFailed(int levelIndex) {
    Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get();
    int count = loader ? loader->LevelsCount() : 0;
    std::string name = levelIndex >= 0 && levelIndex < count ? loader->LevelsData()[size_t(levelIndex)].Name : "?";
    m_skippedLevels.push_back(name);
    if (++m_failedLoadsInARow >= count) {
        Engine::Log::Error(kTag, "None of the " + std::to_string(count) + " levels of the level order can be loaded");
        Engine::Application::Quit(1);
        return;
    }
    Engine::Log::Error(kTag, "Skipping level \"" + name + "\", which cannot be loaded; the next level follows");
    ++m_levelShift;
    // Loaded from the next frame, not from inside the load that failed
    m_skipPending = true;
}

void GameManager::FindSceneServices() {
    for (::UI::Components::ICurrencyDisplay* display : FindImplementations<::UI::Components::ICurrencyDisplay>()) {
        Link<::UI::Components::ICurrencyDisplay>& slot =
            display->Currency() == CurrencyType::Key ? m_keyDisplayManager : m_coinDisplayManager;
        if (!slot) slot = display;
    }
    m_skinSystem = FindImplementation<Skins::ISkinSystem>(*this);
    m_adTimeManager = FindImplementation<Helpers::IAdTimeManager>(*this);
    m_appLovinManager = FindImplementation<Helpers::IAdMediationManager>(*this);
    m_appsFlyer = FindImplementation<Helpers::IAttributionStarter>(*this);
    _facebook = FindImplementation<Helpers::IAnalyticsManager>(*this);
}

void GameManager::CreateOwnedServices() {
    if (auto skins = LoadIfSet(m_config->SkinsDataConfig)) m_skinsData = *skins;
    m_skinsData.Init();
    if (auto trySkins = LoadIfSet(m_config->TrySkinsConfig)) m_trySkins = *trySkins;

    // The skin system keeps the manager before the save file is read, as the manager keeps
    // the skin system for the try-skin and reward operations
    m_saveDataManager = std::make_unique<SaveDataManager>(*m_config, m_skinsData);
    if (Skins::ISkinSystem* skins = m_skinSystem.Get()) {
        skins->Create(*m_saveDataManager, *m_saveDataManager, m_skinsData, m_trySkins, m_appLovinManager.Get());
        m_saveDataManager->SetSkinSystem(skins);
    }
    m_saveDataManager->Create();
    m_saveDataManager->Load();
    // Started at a chosen level (testing and the bot): played from there on, while the saved
    // count of won levels stays the player's
    if (Statics().setup.startLevelIndex)
        m_levelShift = int64_t(*Statics().setup.startLevelIndex) - m_saveDataManager->Data().m_levelCount;

    const auto& saved = m_saveDataManager->Data();
    if (auto* coins = m_coinDisplayManager.Get()) coins->Create(saved.m_coins, *m_saveDataManager);
    if (auto* keys = m_keyDisplayManager.Get()) keys->Create(saved.m_keys, *m_saveDataManager);
    if (Statics().setup.createHitComboManager) _hitComboManager = Statics().setup.createHitComboManager();
}

void GameManager::RegisterListeners() {
    for (uint32_t id : {LoadingLevelEvent::ID, LevelCompletedEvent::ID, LoseScreenRetryEvent::ID,
                        WinScreenContinueEvent::ID, AddCurrencyEvent::ID, SkinUnlockedEvent::ID})
        Helpers::EventManager::AddListener(this, id);
    m_listening = true;
}

void GameManager::Start() {
    if (m_isDuplicate) return;
    if (auto* pacing = m_adTimeManager.Get()) pacing->Create(kRewardedAdId);
}

void GameManager::Update() {
    if (m_isDuplicate) return;
    if (_hitComboManager) _hitComboManager->TryUpdate();
    if (m_skipPending) {
        m_skipPending = false;
        if (Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get()) loader->Load(CurrentLevelIndex());
    }
    Helpers::EventManager::Process(kEventBudgetSeconds);
}

void GameManager::OnDestroy() {
    // The game manager lives until the process ends; a test world that tears it down must
    // not leave the bus calling into a freed listener
    if (m_listening)
        for (uint32_t id : {LoadingLevelEvent::ID, LevelCompletedEvent::ID, LoseScreenRetryEvent::ID,
                            WinScreenContinueEvent::ID, AddCurrencyEvent::ID, SkinUnlockedEvent::ID})
            Helpers::EventManager::RemoveListener(this, id);
    m_listening = false;
    if (m_gameplayStartSubscription >= 0) Levels::LevelManager::UnsubscribeGameplayStart(m_gameplayStartSubscription);
    m_gameplayStartSubscription = -1;
    if (auto* analytics = _facebook.Get()) analytics->SetContext(nullptr);
}

int GameManager::AnalyticsLevelsCount() const {
    Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get();
    return loader ? loader->LevelsCount() : 0;
}

const Data::Serializables::LevelData* GameManager::AnalyticsLevel(int levelIndex) const {
    Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get();
    if (!loader || levelIndex < 0 || levelIndex >= loader->LevelsCount()) return nullptr;
    return &loader->LevelsData()[size_t(levelIndex)];
}

const Data::Serializables::SkinData* GameManager::AnalyticsSkin(int skinIndex) const {
    const auto& skins = m_skinsData.SkinsData();
    return skinIndex >= 0 && skinIndex < int(skins.size()) ? &skins[size_t(skinIndex)] : nullptr;
}

std::optional<float> GameManager::AnalyticsPlayerProgress() const {
    Players::IPlayer* player = m_player.Get();
    if (!player || !CurrentLevel()) return std::nullopt;
    return player->PathProgress();
}

// The ad wrapper does not say yet whether an ad is loaded; until it does, no ad counts as ready
bool GameManager::AnalyticsIsAdReady(int adId) const {
    Helpers::IAdMediationManager* ads = m_appLovinManager.Get();
    return ads && ads->IsAdReady(adId);
}

void GameManager::ShowLoadingPanelWithoutConsent() {
    LoadingPanel* panel = loadingPanel.Get();
    if (panel && m_sdk.consent) panel->GetGameObject()->SetActive(!m_sdk.consent->GdprConsent());
}

Engine::Routine GameManager::Init() {
    m_bootStep = 1;
    const Assets::Scripts::Game::SaveData& saved = m_saveDataManager->Data();
    if (saved.levelFinishCounter < saved.levelStartCounter) {
        Engine::Log::Info(kTag, "GameManager_Init: the last run ended inside level " +
                                    std::to_string(CurrentLevelIndex()) + "; reporting a GameClose level finish.");
        if (auto* analytics = _facebook.Get()) analytics->SendLevelFinishGameClosed(CurrentLevelIndex());
    }
    if (Statics().setup.createPlayerFactory)
        if (auto factoryConfig = LoadIfSet(m_config->PlayerFactoryConfig))
            _playerFactory = Statics().setup.createPlayerFactory(std::move(factoryConfig));
    if (Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get(); loader && loader->LevelsCount() > 0)
        m_bootLevelLoad = loader->Load(CurrentLevelIndex());
    co_await Engine::NextFrame{};

    m_bootStep = 2;
    _uiManager = GetComponentInChildren<::UI::Managers::IWindowManager>(true);
    if (auto* ui = _uiManager.Get())
        ui->Init(int(UILayer::MessageBox), int(UILayer::PopupWindow), int(UILayer::Debug), m_sdk.consent);
    ShowLoadingPanelWithoutConsent();
    Engine::Log::Info(kTag, "GameManager_Init: waiting for GDPR.");
    // The consent flow bounds its own waits on its SDK; the privacy dialog waits for the player
    // (The waits live in the routine and their conditions only point at them: a condition
    // with state of its own, as a temporary of co_await, is not safe with every compiler)
    SdkWait consent("GDPR (the consent SDK's flow)", 0.0);
    co_await Engine::WaitUntil{[this, &consent] {
        auto* ui = _uiManager.Get();
        return consent.IsOver(!ui || ui->IsPrivacyPolicyDone());
    }};

    m_bootStep = 3;
    ShowLoadingPanelWithoutConsent();
    m_gdprInitialized = true;
    Engine::Log::Info(kTag, "GameManager_Init: waiting for initialization of GameServices.");
    SdkWait services("GameServices (the online-services SDK)", kGameServicesWaitLimit);
    co_await Engine::WaitUntil{[this, &services] {
        return services.IsOver(!m_sdk.gameServices || m_sdk.gameServices->State() != Sdk::ServicesState::Initializing);
    }};

    m_bootStep = 4;
    if (auto* ads = m_appLovinManager.Get()) ads->CreateOnStart(this);
    if (m_sdk.appIdentity) m_sdk.appIdentity->Initialize();
    Engine::Log::Info(kTag, "GameManager_Init: waiting for the application id.");
    // The identity request ends by itself after its attempts; this only guards against one that does not
    SdkWait identity("the application id (the identity SDK)", kIdentityWaitLimit);
    co_await Engine::WaitUntil{
        [this, &identity] { return identity.IsOver(!m_sdk.appIdentity || m_sdk.appIdentity->IsInitialized()); }};

    m_bootStep = 5;
    std::string appId = m_sdk.appIdentity ? m_sdk.appIdentity->AppId() : std::string();
    if (m_sdk.adMediation) m_sdk.adMediation->SetUserId(appId);
    if (Statics().setup.activateEventReporting) Statics().setup.activateEventReporting(appId);
    if (Statics().setup.createInterstitialPacing) Statics().setup.createInterstitialPacing();
    if (auto* analytics = _facebook.Get()) {
        analytics->Setup();
        Statics().socialSdkStarted = true;
    }
    co_await Engine::WaitForSecondsRealtime{1.0f};

    m_bootStep = 6;
    if (auto* attribution = m_appsFlyer.Get()) {
        Engine::Log::Info(kTag, "GameManager_Init: starting the attribution SDK.");
        attribution->Create(appId);
    }
    co_await Engine::WaitForSecondsRealtime{1.0f};

    m_bootStep = 7;
    StartAnalyticsSdk();
    if (Engine::GameObject* camera = m_cameraStartup.Get()) camera->SetActive(false);
    m_bootStep = kBootFinished;
}

void GameManager::StartAnalyticsSdk() {
    Sdk::IAnalyticsSdk* analytics = m_sdk.analytics;
    if (!analytics) return;
    if (Engine::Application::IsDevelopmentBuild())
        for (std::string_view key : analytics->DebugModePreferenceKeys()) Engine::Preferences::SetString(key, "true");
    Engine::Log::Info(kTag, "GameManager_Init: starting the analytics SDK.");
    try {
        Engine::Task<Sdk::DependencyStatus> check = analytics->CheckAndFixDependenciesAsync();
        Engine::Handle<GameManager> self(this);
        check.OnCompleted([self, check, analytics] {
            GameManager* gm = self.Get();
            if (!gm) return;
            try {
                Sdk::DependencyStatus status = check.Result();
                if (status != Sdk::DependencyStatus::Available) {
                    Engine::Log::Error(kTag, "Could not resolve all analytics SDK dependencies: " +
                                                 std::string(Sdk::DependencyStatusName(status)));
                    return;
                }
                Engine::Log::Info(kTag, "The analytics SDK's dependencies are available.");
                gm->_firebaseApp = analytics->DefaultApp();
                analytics->SetAnalyticsCollectionEnabled(true);
            } catch (const std::exception& error) {
                Engine::Log::Error(kTag, std::string("The analytics SDK's dependency check failed: ") + error.what());
            }
        });
    } catch (const std::exception& error) {
        Engine::Log::Error(kTag,
                           std::string("The analytics SDK could not start its dependency check: ") + error.what());
    }
}

bool GameManager::CanStartGame() const {
    Levels::ILevelManager* level = CurrentLevel();
    if (!level || level->State() != Levels::LevelState::WaitingToStart) return false;
    // Without a window manager there are no pop-ups and no consent flow to wait for
    ::UI::Managers::IWindowManager* ui = _uiManager.Get();
    return !ui || (ui->PopupWindowCount() == 0 && !ui->IsInWeaponSelection() && ui->IsPrivacyPolicyDone());
}

Engine::Task<void> GameManager::RestartLevel() {
    if (Levels::ILevelManager* level = CurrentLevel())
        if (int coins = level->CoinsAddedDuringLevel(); coins != 0) m_saveDataManager->AddCoins(-int64_t(coins), 0.0f);
    Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get();
    if (!loader) co_return;
    co_await loader->Load(CurrentLevelIndex());
}

void GameManager::OnEvent(const BaseEvents::BaseEvent& baseEvent) {
    switch (baseEvent.id) {
        case LoseScreenRetryEvent::ID: RestartLevel(); break;
        case SkinUnlockedEvent::ID: SkinUnlockedEventListener(baseEvent); break;
        case WinScreenContinueEvent::ID: OnWinScreenContinue(); break;
        case AddCurrencyEvent::ID: OnAddCurrency(baseEvent); break;
        case LevelCompletedEvent::ID: OnLevelCompleted(baseEvent); break;
        case LoadingLevelEvent::ID: LoadingLevelEventListener(baseEvent.As<LoadingLevelEvent>()); break;
        default: break;
    }
}

void GameManager::SkinUnlockedEventListener(const BaseEvents::BaseEvent& baseEvent) {
    const auto& unlocked = baseEvent.As<SkinUnlockedEvent>();
    if (Skins::ISkinSystem* skins = m_skinSystem.Get();
        skins && unlocked.skinIndex == skins->GetTrySkinIndexToAllSkins())
        m_saveDataManager->IncreaseOrResetTrySkinIndex();
    if (Statics().setup.playVibration)
        if (auto vibrations = LoadIfSet(m_config->VibrationsConfig))
            Statics().setup.playVibration(vibrations->skinUnlocked);
}

void GameManager::OnWinScreenContinue() {
    // The level count went up with the win, so this is the next level
    if (Levels::LevelPrefabLoader* loader = _levelPrefabLoader.Get()) loader->Load(CurrentLevelIndex());
    if (auto* pacing = m_adTimeManager.Get()) pacing->ShowReviewPromptIfAllowed();
}

void GameManager::OnAddCurrency(const BaseEvents::BaseEvent& baseEvent) {
    const auto& added = baseEvent.As<AddCurrencyEvent>();
    ::UI::Components::ICurrencyDisplay* display = nullptr;
    switch (added.currencyType) {
        case CurrencyType::Coin: display = m_coinDisplayManager.Get(); break;
        case CurrencyType::Key: display = m_keyDisplayManager.Get(); break;
        default: return;
    }
    if (display)
        display->AddCurrencyEvent(added.data.newAmount, added.data.amountAdded, added.data.delay, std::nullopt);
}

void GameManager::OnLevelCompleted(const BaseEvents::BaseEvent& baseEvent) {
    if (auto* analytics = _facebook.Get()) analytics->OnLevelCompleted(baseEvent.As<LevelCompletedEvent>());
    // Counted and written before any result screen, so a crash there still resumes at the next level
    // A count that cannot grow any more stays where it is rather than wrapping to a negative one
    int32_t& levelCount = m_saveDataManager->Data().m_levelCount;
    if (levelCount < std::numeric_limits<int32_t>::max()) ++levelCount;
    if (Levels::ILevelManager* level = CurrentLevel()) m_saveDataManager->AddKeys(level->CollectedKeys(), 0.0f);
    m_saveDataManager->Save();
}

void GameManager::LoadingLevelEventListener(const BaseEvents::LoadingLevelEvent& loadingLevelEvent) {
    if (!loadingLevelEvent.newSceneLoaded) return;
    m_failedLoadsInARow = 0;
    if (auto* previous = dynamic_cast<Engine::Component*>(m_player.Get()))
        Engine::Object::Destroy(previous->GetGameObject());
    m_player = {};
    if (!_playerFactory) return;
    Players::IPlayer* player = _playerFactory->Create();
    if (!player) return;
    m_player = player;

    std::shared_ptr<const Data::Configs::PlayerConfig> playerConfig;
    if (auto perLevel = LoadIfSet(m_config->PlayerToLevelsConfig))
        playerConfig = LoadIfSet(perLevel->GetPlayerConfig(CurrentLevelIndex()));
    Levels::ILevelManager* level = CurrentLevel();
    player->Init(level ? level->Spline() : nullptr, std::move(playerConfig));
}

}  // namespace Game::Managers
