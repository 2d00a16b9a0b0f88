#include "tools/uigallery/UIGallery.h"

#include <filesystem>
#include "cheats/CheatsMenu.h"
#include "cheats/CheatsMenuController.h"
#include "cheats/LevelCheatPanel.h"
#include "tools/uigallery/ShopScenes.h"

#include "core/config/GameConfig.h"
#include "core/config/LevelsOrderConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/config/UIPrefabsConfig.h"
#include "core/data/MessageBoxResponse.h"
#include "core/helpers/HelperFunctions.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "flow/IPlayer.h"
#include "flow/UILayer.h"
#include "flow/managers/LoadingPanel.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinSystem.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "sdk/OfflineCmpSdk.h"
#include "services/consent/GDPRWindowController.h"
#include "services/consent/UserConsentLocalization.h"
#include "services/consent/UserConsentManager.h"
#include "services/consent/UserConsentSettings.h"
#include "ui/ads/OfflineAdScreen.h"
#include "ui/components/CurrencyDisplayManager.h"
#include "ui/components/GameRewardedAdButton.h"
#include "ui/components/LocationLevelsBar.h"
#include "ui/components/NoInternetLabel.h"
#include "ui/components/UIChestElement.h"
#include "ui/components/UICoinDisplay.h"
#include "ui/components/UISafeArea.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/BonusWinWindow.h"
#include "ui/windows/ChestRoomWindow.h"
#include "ui/windows/GameWindow.h"
#include "ui/windows/LobbyWindow.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/SettingsWindow.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/WeaponSelectionWindow.h"
#include "ui/windows/WinWindow.h"
#include "ui/windows/WindowRoles.h"

namespace UIGallery {

using Data::Enums::MessageBoxResponse;

namespace {

constexpr const char* kCanvas = "ui/GameCanvas";
constexpr const char* kBackdrop = "ui/gallery/Backdrop";
constexpr const char* kSampleWindow = "ui/gallery/SampleWindow";
constexpr const char* kGridItem = "ui/gallery/GridItem";
constexpr const char* kAdScreen = "ui/AdScreen";
constexpr const char* kRewardedButton = "ui/components/RewardedAdButton";
constexpr const char* kNoInternetLabel = "ui/components/NoInternetLabel";
constexpr uint32_t kRandomSeed = 20240611;

std::shared_ptr<const Engine::Template> LoadTemplate(const char* address) {
    Engine::DataReport report;
    auto loaded = Engine::Assets::LoadTemplate(address, report);
    report.Log("GALLERY");
    return loaded;
}

void MessageBox(Stage& stage, const std::string& title, const std::string& message, int mask, bool isError = false) {
    OpenSampleWindow(stage);
    stage.Manager().OpenMessageBox(title, message, mask, MessageBoxResponse::No, {}, {}, isError);
}

Helpers::MessageBoxWindow* OpenBox(Stage& stage) {
    return dynamic_cast<Helpers::MessageBoxWindow*>(stage.Manager().GetUIElement("MessageBoxWindow"));
}

// The offline ad network of the ad scenes, answering with the next frame; one per scene
Sdk::OfflineAdMediationSdk& AdNetwork() {
    static std::unique_ptr<Sdk::OfflineAdMediationSdk> sdk;
    sdk = Sdk::OfflineAdMediationSdk::WithoutLatency();
    Engine::Task<void> started = sdk->InitializeAsync();
    (void)started;
    return *sdk;
}

// The game's sample window under the ad screen, with the network's ad `seconds` after it
// appeared: an interstitial, a rewarded video, or none
UI::Ads::OfflineAdScreen* ShowAd(Stage& stage, Sdk::OfflineAdMediationSdk& sdk, const char* format, float seconds) {
    OpenSampleWindow(stage);
    auto prefab = LoadTemplate(kAdScreen);
    Engine::GameObject* object = prefab ? prefab->Instantiate() : nullptr;
    auto* screen = object ? object->GetComponent<UI::Ads::OfflineAdScreen>() : nullptr;
    if (!screen) return nullptr;
    screen->Attach(&sdk, true);
    std::string kind = format;
    if (kind == "inter") sdk.LoadInterstitial("inter-unit");
    if (kind == "rewarded") sdk.LoadRewardedAd("rewarded-unit");
    stage.Settle(2);
    if (kind == "inter") sdk.ShowInterstitial("inter-unit", "inter_level_start", "");
    if (kind == "rewarded") sdk.ShowRewardedAd("rewarded-unit", "rv_claim", "");
    stage.Settle(2 + int(seconds * 60.0f));
    return screen;
}

void ShowLoadingPanel(Stage& stage) {
    if (auto* panel = stage.Canvas().GetComponentInChildren<Game::Managers::LoadingPanel>(true))
        panel->GetGameObject()->SetActive(true);
}

// The consent banner as the offline consent-management SDK shows it, on one of its layers
void OpenConsentBanner(Stage& stage, bool secondLayer) {
    OpenSampleWindow(stage);
    auto prefab = LoadTemplate(Sdk::OfflineCmpSdk::kBannerTemplate);
    Engine::GameObject* banner = prefab ? prefab->Instantiate() : nullptr;
    if (!banner) return;
    banner->GetTransform()->Find("SafeArea/FirstLayer")->GetGameObject()->SetActive(!secondLayer);
    banner->GetTransform()->Find("SafeArea/SecondLayer")->GetGameObject()->SetActive(secondLayer);
    const auto& services = Sdk::OfflineCmpSdk::Services();
    for (size_t row = 0; row < services.size(); ++row)
        if (Engine::Transform* name =
                banner->GetTransform()->Find("SafeArea/SecondLayer/Panel/Purposes/Row" + std::to_string(row) + "/Name"))
            name->GetGameObject()->GetComponent<Engine::Text>()->SetText(services[row].name);
}

// Offers the consent banner's purposes, as the module does where the banner applies
class ConsentOffered : public Sdk::IUserConsent {
public:
    void StartFlow(std::function<void()> onFlowFinished) override { onFlowFinished(); }
    bool GdprConsent() const override { return true; }
    bool NeedShowCmpButton() const override { return true; }
    Engine::Task<void> ShowCmpFromSettings() override { return Engine::CompletedTask(); }
    Engine::Task<void> ShowGdprDialog(bool) override { return Engine::CompletedTask(); }
};

// The settings window over the sample window, its switches off or with the consent entry
void OpenSettings(Stage& stage, bool switchesOff, bool consentEntry) {
    OpenSampleWindow(stage);
    auto* window = dynamic_cast<UI::Windows::SettingsWindow*>(stage.Manager().OpenSettingsWindow());
    if (!window) return;
    static ConsentOffered offered;
    if (consentEntry) {
        window->consent = &offered;
        window->GetGameObject()->SetActive(false);
        window->GetGameObject()->SetActive(true);
    }
    if (switchesOff)
        for (auto* toggle : {window->m_toggleVibration.Get(), window->m_toggleSFX.Get(), window->m_toggleMusic.Get()})
            if (toggle) toggle->SetIsOn(false);
}

// The ready-made rewarded-video button with no video to be had, twice: alone it is greyed and
// takes no press; with a no-internet hint (and no tint of its own, so the recolouring shows)
// it stays pressable, and a press has the hint rise over it
Helpers::GameRewardedAdButton* RewardedButton(Stage& stage, float y, bool withHint) {
    Engine::Transform* parent = stage.Manager().safeArea ? stage.Manager().safeArea->GetTransform() : nullptr;
    auto buttonPrefab = LoadTemplate(kRewardedButton);
    auto labelPrefab = LoadTemplate(kNoInternetLabel);
    if (!parent || !buttonPrefab || !labelPrefab) return nullptr;
    Engine::GameObject* button = buttonPrefab->Instantiate(parent);
    if (auto* rect = button->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, y});
    auto* rv = button->GetComponent<Helpers::GameRewardedAdButton>();
    if (!rv) return nullptr;
    if (withHint) {
        // The hint rises from the middle of its holder, just above the button
        Engine::GameObject* holder = Engine::GameObject::Create("HintHolder", parent);
        auto* rect = holder->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({0.0f, 0.0f});
        rect->SetAnchoredPosition({0.0f, y + 110.0f});
        Engine::GameObject* label = labelPrefab->Instantiate(holder->GetTransform());
        rv->noInternetLabel = label->GetComponent<UI::Components::NoInternetLabel>();
        if (auto* b = button->GetComponent<Engine::Button>()) {
            b->SetTransition(Engine::Selectable::Transition::None);
            if (Engine::Graphic* image = b->TargetGraphic()) image->SetTint(Engine::Color::White);
        }
    }
    rv->Create(nullptr, nullptr);
    return rv;
}

void RewardedButtonsWithoutVideo(Stage& stage) {
    RewardedButton(stage, 300.0f, false);
    Helpers::GameRewardedAdButton* withHint = RewardedButton(stage, -300.0f, true);
    stage.Settle(2);
    // Pressed just before the picture: the gallery lets every scene settle 45 frames first
    if (auto* b = withHint ? withHint->GetComponent<Engine::Button>() : nullptr) b->OnClick().Invoke();
}

// The player on the path of the level being played, as the overlay's progress bar reads it
class RunningPlayer : public Game::Players::IPlayer {
public:
    float progress = 0.0f;
    void Init(Engine::Spline*, std::shared_ptr<const Data::Configs::PlayerConfig>) override {}
    float PathProgress() const override { return progress; }
};

RunningPlayer& Runner() {
    static RunningPlayer player;
    return player;
}

// A fresh game after `won` levels won, with the coins they brought and `weapon` equipped, the
// player `pathProgress` along the path of the level being played
GameState& PlayerAt(int won, Data::Enums::WeaponType weapon = Data::Enums::WeaponType::Sword,
                    float pathProgress = 0.0f) {
    GameState& game = FreshGame();
    if (game.save) {
        game.save->Data().m_levelCount = won;
        game.save->Data().m_coins = won > 0 ? 85 * won + 5 : 0;
        game.save->Data().m_equippedWeaponType = weapon;
    }
    Runner().progress = pathProgress;
    return game;
}

std::shared_ptr<const Engine::Template> Prefab(Engine::AssetRef<Engine::Template> Data::Configs::UIPrefabsConfig::*key,
                                               const char* name, Stage& stage) {
    return stage.Manager().WindowTemplate(key, name);
}

// The lobby before a level after `won` levels won, its bar painted from the game's level list
void Lobby(Stage& stage, int won, Data::Enums::WeaponType weapon = Data::Enums::WeaponType::Sword) {
    GameState& game = PlayerAt(won, weapon);
    auto prefab = Prefab(&Data::Configs::UIPrefabsConfig::LobbyWindow, "LobbyWindow", stage);
    auto* lobby =
        prefab ? dynamic_cast<UI::Windows::LobbyWindow*>(stage.Manager().ActivateUniqueUIElement(*prefab)) : nullptr;
    if (!lobby) return;
    ShowSavedCurrencies(stage);
    if (auto* bar = lobby->locationLevelsBar.Get())
        bar->TryUpdateLevels(Game::Managers::Services::Current().currentLevelIndex(), game.levels);
}

UI::Windows::GameWindow* Overlay(Stage& stage, int won, float pathProgress,
                                 Data::Enums::WeaponType weapon = Data::Enums::WeaponType::Sword) {
    PlayerAt(won, weapon, pathProgress);
    auto prefab = Prefab(&Data::Configs::UIPrefabsConfig::GameWindow, "GameWindow", stage);
    auto* overlay =
        prefab ? dynamic_cast<UI::Windows::GameWindow*>(stage.Manager().ActivateUniqueUIElement(*prefab)) : nullptr;
    if (overlay) ShowSavedCurrencies(stage);
    return overlay;
}

// Runs its action once, so many frames after it was made: a scene's moment can fall inside
// the frames the gallery settles for
class AtFrame : public Engine::Behaviour {
public:
    int frames = 0;
    std::function<void()> action;

protected:
    void Update() override {
        if (--frames == 0 && action) action();
    }
};

void After(Stage& stage, int frames, std::function<void()> action) {
    auto* at = stage.Canvas().AddComponent<AtFrame>();
    at->frames = frames;
    at->action = std::move(action);
}

// The overlay of a run with 1,234 coins; its coin counter is where the coins land (the game
// manager, which would tell the counter the amount and the coins their target, is not here)
Engine::Transform* OverlayWithCoins(Stage& stage) {
    UI::Windows::GameWindow* overlay = Overlay(stage, 11, 0.45f);
    Engine::Transform* counter = overlay ? overlay->GetTransform()->Find("Top/CoinDisplay") : nullptr;
    if (!counter) return nullptr;
    if (Engine::Transform* amount = counter->Find("Amount"))
        amount->GetGameObject()->GetComponent<Engine::Text>()->SetText("1,234");
    return counter->Find("Icon");
}

// Fifty coins on their way from a burst container at the side of the road to the coin counter
void CoinsInFlight(Stage& stage) {
    Engine::Transform* target = OverlayWithCoins(stage);
    Engine::Transform* coinsObject = stage.Canvas().GetTransform()->Find("CurrencyDisplays/CoinDisplayManager");
    auto* coins = coinsObject ? coinsObject->GetGameObject()->GetComponent<Helpers::CurrencyDisplayManager>() : nullptr;
    if (!coins || !target) return;
    coins->ResetCurrencyValue(1234);
    coins->SetFlyerTarget(target);
    const ScreenSize& size = stage.Size();
    coins->AddCurrencyEvent(1284, 50, 0.0f, glm::vec2(size.width * 0.3f, size.height * 0.4f));
}

// A combo word a third of a second into its animation
void ShowComboWord(Stage& stage, const char* address) {
    After(stage, 25, [&stage, address] {
        if (auto word = LoadTemplate(address))
            stage.Manager().AddUIElement(*word, Helpers::UILifeTime::Permanent, false,
                                         int(UI::Managers::UILayer::ComboHitFeedback));
    });
}

Helpers::UIElement* OpenWindow(Stage& stage, const char* address, bool unique, int layer = 0) {
    auto prefab = LoadTemplate(address);
    if (!prefab) return nullptr;
    return unique ? stage.Manager().ActivateUniqueUIElement(*prefab, Helpers::UILifeTime::Permanent, false, layer)
                  : stage.Manager().AddUIElement(*prefab, Helpers::UILifeTime::Permanent, false, layer);
}

void OpenWinWindow(Stage& stage, const char* skin, float progress, float prevProgress) {
    GameState& game = FreshGame();
    auto* win = dynamic_cast<Assets::Scripts::Game::WinWindow*>(OpenWindow(stage, "ui/WinWindow", true));
    if (!win) return;
    std::optional<Assets::Scripts::Game::Reward> reward;
    if (skin) reward = Assets::Scripts::Game::Reward{Assets::Scripts::Game::RewardType::Skin, 0, game.SkinIndex(skin)};
    win->Create(reward, progress, prevProgress);
}

void ChestRoom(Stage& stage, int opened) {
    GameState& game = FreshGame();
    if (!game.save) return;
    game.save->AddKeys(3, 0.0f);
    auto* room = dynamic_cast<UI::Windows::ChestRoomWindow*>(OpenWindow(stage, "ui/ChestRoomWindow", false));
    if (!room) return;
    for (int i = 0; i < opened && i < int(room->m_chestElements.size()); ++i)
        if (auto* chest = room->m_chestElements[size_t(i) * 2 % room->m_chestElements.size()].Get())
            room->OnClickedOpen(*chest);
}

UI::Windows::WeaponSelectionWindow* WeaponSelection(Stage& stage) {
    FreshGame();
    auto* window =
        dynamic_cast<UI::Windows::WeaponSelectionWindow*>(OpenWindow(stage, "ui/WeaponSelectionWindow", false, 2));
    using Data::Enums::WeaponType;
    if (window) window->ShowOptions({{WeaponType::Sword}, {WeaponType::ThrowingKnife}, {WeaponType::Laser}});
    return window;
}

void RewardReceived(Stage& stage, Assets::Scripts::Game::Reward reward) {
    FreshGame();
    stage.Manager().OpenRewardReceivedWindow(reward);
}

std::vector<Scene> WithShopScenes(std::vector<Scene> scenes) {
    for (Scene& scene : ShopScenes()) scenes.push_back(std::move(scene));
    return scenes;
}

}  // namespace

int GameState::SkinIndex(std::string_view name) const { return skins.GetSkinIndexByName(name); }

GameState& CurrentGame() {
    static GameState game;
    return game;
}

GameState& FreshGame() {
    GameState& game = CurrentGame();
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        Engine::DataReport report;
        game.config = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", report);
        if (game.config) {
            if (game.config->SkinsDataConfig.IsSet())
                if (auto skins = Engine::Assets::LoadConfig(game.config->SkinsDataConfig)) game.skins = *skins;
            if (game.config->TrySkinsConfig.IsSet())
                if (auto trySkins = Engine::Assets::LoadConfig(game.config->TrySkinsConfig)) game.trySkins = *trySkins;
            if (game.config->LevelsOrderConfig.IsSet())
                if (auto order = Engine::Assets::LoadConfig(game.config->LevelsOrderConfig))
                    if (!order->androidLevelFunnels.empty()) game.levels = order->androidLevelFunnels.front().datas;
        }
        game.skins.Init();
        report.Log("GALLERY");
    }
    // What the last scene saved goes with its folder: every scene starts from a first launch, in
    // a folder of the gallery's own, never the player's
    game.skinSystem = nullptr;
    game.save.reset();
    auto folder = std::filesystem::temp_directory_path() / "slashway-uigallery";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    Engine::Application::SetPersistentDataPath(folder.string());
    if (!game.config) return game;

    // As the game manager does: the skin system keeps the save record before the file is read
    game.save = std::make_unique<Game::Managers::SaveDataManager>(*game.config, game.skins);
    Engine::DataReport report;
    auto prefab = Engine::Assets::LoadTemplate("skins/SkinSystem", report);
    Engine::GameObject* holder = prefab ? prefab->Instantiate(nullptr, &report) : nullptr;
    report.Log("GALLERY");
    game.skinSystem = holder ? holder->GetComponent<Game::Skins::SkinSystem>() : nullptr;
    if (game.skinSystem) {
        game.skinSystem->Create(*game.save, *game.save, game.skins, game.trySkins, nullptr);
        game.save->SetSkinSystem(game.skinSystem);
    }
    game.save->Create();
    game.save->Load();

    auto& services = Game::Managers::Services::Current();
    services.gameConfig = [] { return CurrentGame().config.get(); };
    services.saveDataManager = [] { return CurrentGame().save.get(); };
    services.currentLevelIndex = [] {
        const GameState& current = CurrentGame();
        int count = int(current.levels.size());
        return count > 0 && current.save ? int(current.save->Data().m_levelCount % count) : 0;
    };
    services.levelLoaded = [] { return true; };
    services.player = []() -> Game::Players::IPlayer* { return &Runner(); };
    services.playSound = [](std::string_view) {};
    return game;
}

void ShowSavedCurrencies(Stage& stage) {
    GameState& game = CurrentGame();
    if (!game.save) return;
    const auto& data = game.save->Data();
    for (auto [path, amount] : {std::pair{"CurrencyDisplays/CoinDisplayManager", data.m_coins},
                                std::pair{"CurrencyDisplays/KeyDisplayManager", data.m_keys}})
        if (Engine::Transform* holder = stage.Canvas().GetTransform()->Find(path))
            if (auto* display = holder->GetGameObject()->GetComponent<Helpers::CurrencyDisplayManager>())
                display->Create(amount, *game.save);
    // The counters on the windows read the game manager, which the gallery has not: they are
    // given the amount it would show
    for (auto* counter : stage.Canvas().GetComponentsInChildren<UI::Components::UICoinDisplay>(true))
        if (Engine::Text* text = counter->m_textCoins.Get())
            text->SetText(Helpers::HelperFunctions::FormatLongNumber(data.m_coins));
}

Engine::GameObject* OpenPrivacyDialog(Stage& stage, const std::string& language) {
    ShowLoadingPanel(stage);
    Engine::DataReport report;
    std::string folder = UCM::UserConsentManager::kAssetFolder;
    auto settings =
        Engine::Assets::LoadConfig<UCM::UserConsentSettings>(folder + UCM::UserConsentManager::GdprSettingsFileName,
                                                             report);
    auto localization = Engine::Assets::LoadConfig<UCM::UserConsentLocalization>(
        folder + UCM::UserConsentManager::GdprLocalizationFileName, report);
    report.Log("GALLERY");
    if (!settings || !localization) return nullptr;
    auto prefab = LoadTemplate(settings->popupPrefab.address.c_str());
    Engine::GameObject* dialog = prefab ? prefab->Instantiate() : nullptr;
    auto* controller = dialog ? dialog->GetComponent<UCM::GDPRWindowController>() : nullptr;
    if (!controller) return nullptr;
    controller->Init(localization->Texts(language), UCM::UserConsentLocalization::IsHindi(language),
                     UCM::UserConsentLocalization::IsThai(language), *settings);
    return dialog;
}

const std::vector<ScreenSize>& ScreenSizes() {
    static const std::vector<ScreenSize> sizes = {
        {"phone-1080x1920", 1080, 1920, 0.0f, 0.0f},
        {"notch-1080x2340", 1080, 2340, 132.0f, 102.0f},
        {"tablet-1536x2048", 1536, 2048, 0.0f, 0.0f},
    };
    return sizes;
}

bool OpenContext() {
    static std::unique_ptr<Engine::Window> window = [] {
        Engine::WindowSettings settings;
        settings.width = 64;
        settings.height = 64;
        settings.offscreen = true;
        return Engine::Window::Open(settings);
    }();
    return window != nullptr;
}

std::unique_ptr<Stage> Stage::Open(const ScreenSize& size) {
    if (!OpenContext()) return nullptr;
    Engine::Routines::Reset();
    Engine::World::Reset();
    Engine::MainThread::Reset();
    Engine::Time::Reset();
    Engine::EventSystem::ResetForTests();
    Game::Managers::Services::ResetForTests();
    // Chest prizes, coin flights and random draws come out the same in every run
    Engine::Random::InitState(kRandomSeed);
    std::unique_ptr<Stage> stage(new Stage());
    stage->m_size = size;
    stage->m_graphics = Engine::Graphics::Create({nullptr, size.width, size.height, false, true});
    if (!stage->m_graphics || stage->m_graphics->IsNull()) return nullptr;
    Engine::Input::SetScreenSize(size.width, size.height);
    Engine::Screen::SetSimulatedInsets(size.insetTop, size.insetBottom);
    stage->m_loop = std::make_unique<Engine::FrameLoop>();

    if (auto backdrop = LoadTemplate(kBackdrop)) backdrop->Instantiate();
    auto canvas = LoadTemplate(kCanvas);
    stage->m_canvas = canvas ? canvas->Instantiate() : nullptr;
    if (!stage->m_canvas) return nullptr;
    stage->m_manager = stage->m_canvas->GetComponent<UI::Managers::UIManager>();
    if (!stage->m_manager) return nullptr;
    if (auto* panel = stage->m_canvas->GetComponentInChildren<Game::Managers::LoadingPanel>(true))
        panel->GetGameObject()->SetActive(false);
    Engine::DataReport report;
    stage->m_manager->services.prefabs =
        Engine::Assets::LoadConfig<Data::Configs::UIPrefabsConfig>("config/UIPrefabsConfig", report);
    report.Log("GALLERY");
    stage->m_manager->Init(6, 3, 9, nullptr);
    return stage;
}

Stage::~Stage() {
    Engine::World::Reset();
    m_loop.reset();
    m_graphics.reset();
}

void Stage::Settle(int frames) {
    for (int i = 0; i < frames; ++i) m_loop->RunFrame();
}

Engine::Image Stage::Shoot() {
    m_graphics->Render();
    return m_graphics->Capture().value_or(Engine::Image{});
}

void OpenSampleWindow(Stage& stage) {
    auto prefab = LoadTemplate(kSampleWindow);
    if (!prefab) return;
    auto* window = dynamic_cast<Helpers::UIWindow*>(
        stage.Manager().ActivateUniqueUIElement(*prefab, Helpers::UILifeTime::Permanent, false, 0));
    auto item = LoadTemplate(kGridItem);
    Engine::Transform* grid = window ? window->GetTransform()->Find("Panel/Grid") : nullptr;
    if (window && item && grid) window->SpawnUIElements(*item, {-250, 210}, {250, 210}, 7, 3, false, grid);
}

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes = WithShopScenes({
        {"SampleWindow", [](Stage& stage) { OpenSampleWindow(stage); }},
        {"SampleWindow-Disabled",
         [](Stage& stage) {
             OpenSampleWindow(stage);
             if (auto* window = stage.Manager().GetUIElement("SampleWindow")) window->SetInteractable(false);
         }},
        {"MessageBox-Quit", [](Stage& stage) { MessageBox(stage, "Quit?", "Do you want to quit the game?", 12); }},
        {"MessageBox-Info", [](Stage& stage) { MessageBox(stage, "Saved", "Your progress is saved.", 1); }},
        {"MessageBox-Error",
         [](Stage& stage) {
             MessageBox(stage, "No connection",
                        "The video could not be loaded. Check your connection and try again in a moment.", 3, true);
         }},
        {"MessageBox-AllButtons",
         [](Stage& stage) { MessageBox(stage, "Four answers", "OK, Cancel, Yes and No side by side.", 15); }},
        {"MessageBox-Scripts",
         [](Stage& stage) {
             MessageBox(stage, "等级 12", "क्या आप खेल छोड़ना चाहते हैं? ต้องการออกจากเกมหรือไม่", 12);
             if (auto* box = OpenBox(stage)) {
                 box->SetButtonText(MessageBoxResponse::Yes, "ใช่");
                 box->SetButtonText(MessageBoxResponse::No, "不要了");
             }
         }},
        {"Ad-Interstitial", [](Stage& stage) { ShowAd(stage, AdNetwork(), "inter", 1.0f); }},
        {"Ad-Interstitial-Closable", [](Stage& stage) { ShowAd(stage, AdNetwork(), "inter", 6.0f); }},
        {"Ad-RewardedVideo", [](Stage& stage) { ShowAd(stage, AdNetwork(), "rewarded", 4.0f); }},
        {"Ad-RewardedVideo-GiveUp",
         [](Stage& stage) {
             if (auto* screen = ShowAd(stage, AdNetwork(), "rewarded", 5.0f))
                 if (Engine::Button* close = screen->m_closeButton.Get()) close->OnClick().Invoke();
             stage.Settle(2);
         }},
        {"Ad-RewardedVideo-Earned", [](Stage& stage) { ShowAd(stage, AdNetwork(), "rewarded", 16.0f); }},
        {"Ad-Banner",
         [](Stage& stage) {
             Sdk::OfflineAdMediationSdk& sdk = AdNetwork();
             sdk.CreateBanner("banner-unit");
             sdk.ShowBanner("banner-unit");
             ShowAd(stage, sdk, "none", 0.1f);
         }},
        {"RewardedButton-NoVideo", [](Stage& stage) { RewardedButtonsWithoutVideo(stage); }},
        {"Ad-MediationDebugger",
         [](Stage& stage) {
             Sdk::OfflineAdMediationSdk& sdk = AdNetwork();
             sdk.SetHasUserConsent(true);
             sdk.LoadRewardedAd("rewarded-unit");
             sdk.CreateBanner("banner-unit");
             sdk.ShowBanner("banner-unit");
             ShowAd(stage, sdk, "inter", 1.0f);
             sdk.ShowMediationDebugger();
             stage.Settle(2);
         }},
        {"Game-CoinsInFlight", CoinsInFlight},
        {"Game-ComboDouble",
         [](Stage& stage) {
             OverlayWithCoins(stage);
             ShowComboWord(stage, "ui/combo/ComboDouble");
         }},
        {"Game-ComboRampage",
         [](Stage& stage) {
             OverlayWithCoins(stage);
             ShowComboWord(stage, "ui/combo/ComboRampage");
         }},
        {"Game-ComboOverCoinsInFlight",
         [](Stage& stage) {
             CoinsInFlight(stage);
             ShowComboWord(stage, "ui/combo/ComboTriple");
         }},
        {"Lobby-FirstLevel", [](Stage& stage) { Lobby(stage, 0); }},
        {"Lobby", [](Stage& stage) { Lobby(stage, 11); }},
        {"Lobby-ThrowingKnife", [](Stage& stage) { Lobby(stage, 9, Data::Enums::WeaponType::ThrowingKnife); }},
        {"Game", [](Stage& stage) { Overlay(stage, 11, 0.45f); }},
        {"Game-KeyPickedUp",
         [](Stage& stage) {
             if (auto* overlay = Overlay(stage, 11, 0.8f)) overlay->OnKeyCollected();
         }},
        {"Game-FirstLevel", [](Stage& stage) { Overlay(stage, 0, 0.2f); }},
        {"LoadingPanel", [](Stage& stage) { ShowLoadingPanel(stage); }},
        {"Privacy-en", [](Stage& stage) { OpenPrivacyDialog(stage, "en"); }},
        {"Privacy-de", [](Stage& stage) { OpenPrivacyDialog(stage, "de"); }},
        {"Privacy-hi", [](Stage& stage) { OpenPrivacyDialog(stage, "hi"); }},
        {"Privacy-th", [](Stage& stage) { OpenPrivacyDialog(stage, "th"); }},
        {"Settings", [](Stage& stage) { OpenSettings(stage, false, false); }},
        {"Settings-SwitchesOff", [](Stage& stage) { OpenSettings(stage, true, false); }},
        {"Settings-ConsentEntry", [](Stage& stage) { OpenSettings(stage, false, true); }},
        {"ConsentBanner-FirstLayer", [](Stage& stage) { OpenConsentBanner(stage, false); }},
        {"ConsentBanner-SecondLayer", [](Stage& stage) { OpenConsentBanner(stage, true); }},
        // The testers' menu opened with five taps and walked into "Game"
        {"CheatsMenu-Game",
         [](Stage& stage) {
             OpenSampleWindow(stage);
             Game::Debug::CheatsMenuController* menu = Game::Debug::BuildCheatsMenu();
             for (int i = 0; i < Game::Debug::CheatsMenuController::OpenCount; ++i) menu->OnActivatorClick();
             stage.Settle(1);
             menu->OnButtonClick("Menu");
             menu->OnButtonClick("Game");
         }},
        {"LevelCheatPanel",
         [](Stage& stage) {
             Game::Debug::LevelCheatPanel* panel = Game::Debug::BuildLevelCheatPanel(stage.Canvas().GetTransform());
             stage.Settle(1);
             Engine::DataReport report;
             if (auto order =
                     Engine::Assets::LoadConfig<Data::Configs::LevelsOrderConfig>("config/LevelsOrderConfig", report)) {
                 auto levels = *order;
                 levels.Init();
                 if (!levels.LevelFunnels().empty()) panel->ShowLevels(levels.LevelFunnels().front().datas);
             }
         }},
        {"WinWindow-Filling", [](Stage& stage) { OpenWinWindow(stage, "Frost Blade", 0.4f, 0.2f); }},
        {"WinWindow-FullProgress", [](Stage& stage) { OpenWinWindow(stage, "Rainbow Trail", 1.0f, 0.8f); }},
        {"WinWindow-NoSkin", [](Stage& stage) { OpenWinWindow(stage, nullptr, 0.0f, 0.0f); }},
        {"BonusWinWindow",
         [](Stage& stage) {
             FreshGame();
             if (auto* bonus =
                     dynamic_cast<Assets::Scripts::Game::BonusWinWindow*>(OpenWindow(stage, "ui/BonusWinWindow", true)))
                 bonus->SetNeedlePosition(0.3f);
         }},
        {"LoseWindow",
         [](Stage& stage) {
             FreshGame();
             OpenWindow(stage, "ui/LoseWindow", true);
         }},
        {"RewardReceived-Coins",
         [](Stage& stage) {
             RewardReceived(stage, {Assets::Scripts::Game::RewardType::Coins, 150, -1});
         }},
        {"RewardReceived-Skin",
         [](Stage& stage) {
             RewardReceived(stage, {Assets::Scripts::Game::RewardType::Skin, 0, FreshGame().SkinIndex("Frost Blade")});
         }},
        {"ChestRoom-Closed", [](Stage& stage) { ChestRoom(stage, 0); }},
        {"ChestRoom-HalfOpened", [](Stage& stage) { ChestRoom(stage, 2); }},
        {"ChestRoom-KeysUsedUp", [](Stage& stage) { ChestRoom(stage, 3); }},
        {"WeaponSelection", [](Stage& stage) { WeaponSelection(stage); }},
        {"WeaponSelection-Roulette",
         [](Stage& stage) {
             if (auto* window = WeaponSelection(stage)) window->StartRoulette(20);
         }},
        {"KeepSkinWindow",
         [](Stage& stage) {
             GameState& game = FreshGame();
             auto* window = OpenWindow(stage, "ui/KeepSkinWindow", false);
             if (auto* role = dynamic_cast<UI::Windows::IRewardWindowRole*>(window))
                 role->SetReward({Assets::Scripts::Game::RewardType::Skin, 0, game.SkinIndex("Frost Blade")});
         }},
    });
    return scenes;
}

}  // namespace UIGallery
