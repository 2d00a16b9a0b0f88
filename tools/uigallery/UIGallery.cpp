#include "tools/uigallery/UIGallery.h"

#include "core/config/GameConfig.h"
#include "core/config/LevelsOrderConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/UIPrefabsConfig.h"
#include "core/data/MessageBoxResponse.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "flow/IPlayer.h"
#include "flow/managers/LoadingPanel.h"
#include "flow/managers/Services.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "ui/ads/OfflineAdScreen.h"
#include "ui/components/GameRewardedAdButton.h"
#include "ui/components/LocationLevelsBar.h"
#include "ui/components/NoInternetLabel.h"
#include "ui/components/UISafeArea.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameWindow.h"
#include "ui/windows/LobbyWindow.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/UIWindow.h"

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
    Sdk::OfflineAdNetwork network;
    network.loadLatencySeconds = 0.0f;
    network.showLatencySeconds = 0.0f;
    sdk = std::make_unique<Sdk::OfflineAdMediationSdk>(Sdk::OfflineBehaviour{}, network);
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

// The progress the lobby and the overlay show: the game's configuration and a save record
// with `won` levels won, and the player `progress` along the path of the level being played
struct Progress {
    std::shared_ptr<const Data::Configs::GameConfig> config;
    Data::Configs::SkinsDataConfig skins;
    std::vector<Data::Serializables::LevelData> levels;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
};

class RunningPlayer : public Game::Players::IPlayer {
public:
    float progress = 0.0f;
    void Init(Engine::Spline*, std::shared_ptr<const Data::Configs::PlayerConfig>) override {}
    float PathProgress() const override { return progress; }
};

Progress& GameProgress(int won, Data::Enums::WeaponType weapon = Data::Enums::WeaponType::Sword,
                       float pathProgress = 0.0f) {
    static Progress progress;
    static RunningPlayer player;
    if (!progress.config) {
        Engine::DataReport report;
        progress.config = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", report);
        if (progress.config && progress.config->SkinsDataConfig.IsSet())
            if (auto skins = Engine::Assets::LoadConfig(progress.config->SkinsDataConfig)) progress.skins = *skins;
        progress.skins.Init();
        if (progress.config && progress.config->LevelsOrderConfig.IsSet())
            if (auto order = Engine::Assets::LoadConfig(progress.config->LevelsOrderConfig))
                if (!order->androidLevelFunnels.empty()) progress.levels = order->androidLevelFunnels.front().datas;
        report.Log("GALLERY");
    }
    if (progress.config && !progress.save) {
        progress.save = std::make_unique<Game::Managers::SaveDataManager>(*progress.config, progress.skins);
        progress.save->ResetSaveData();
    }
    if (progress.save) {
        progress.save->Data().m_levelCount = won;
        progress.save->Data().m_equippedWeaponType = weapon;
    }
    player.progress = pathProgress;
    auto& services = Game::Managers::Services::Current();
    services.gameConfig = [] { return progress.config.get(); };
    services.saveDataManager = [] { return progress.save.get(); };
    int levelCount = int(progress.levels.size());
    services.currentLevelIndex = [won, levelCount] { return levelCount > 0 ? won % levelCount : 0; };
    services.levelLoaded = [] { return true; };
    services.player = []() -> Game::Players::IPlayer* { return &player; };
    return progress;
}

std::shared_ptr<const Engine::Template> Prefab(Engine::AssetRef<Engine::Template> Data::Configs::UIPrefabsConfig::*key,
                                               const char* name, Stage& stage) {
    return stage.Manager().WindowTemplate(key, name);
}

// The lobby before a level after `won` levels won, its bar painted from the game's level list
void Lobby(Stage& stage, int won, Data::Enums::WeaponType weapon = Data::Enums::WeaponType::Sword) {
    Progress& progress = GameProgress(won, weapon);
    auto prefab = Prefab(&Data::Configs::UIPrefabsConfig::LobbyWindow, "LobbyWindow", stage);
    auto* lobby =
        prefab ? dynamic_cast<UI::Windows::LobbyWindow*>(stage.Manager().ActivateUniqueUIElement(*prefab)) : nullptr;
    if (!lobby) return;
    if (auto* bar = lobby->locationLevelsBar.Get())
        bar->TryUpdateLevels(Game::Managers::Services::Current().currentLevelIndex(), progress.levels);
}

UI::Windows::GameWindow* Overlay(Stage& stage, int won, float pathProgress,
                                 Data::Enums::WeaponType weapon = Data::Enums::WeaponType::Sword) {
    GameProgress(won, weapon, pathProgress);
    auto prefab = Prefab(&Data::Configs::UIPrefabsConfig::GameWindow, "GameWindow", stage);
    return prefab ? dynamic_cast<UI::Windows::GameWindow*>(stage.Manager().ActivateUniqueUIElement(*prefab)) : nullptr;
}

}  // namespace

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
    static const std::vector<Scene> scenes = {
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
        {"Lobby-FirstLevel", [](Stage& stage) { Lobby(stage, 0); }},
        {"Lobby", [](Stage& stage) { Lobby(stage, 11); }},
        {"Lobby-ThrowingKnife", [](Stage& stage) { Lobby(stage, 9, Data::Enums::WeaponType::ThrowingKnife); }},
        {"Game", [](Stage& stage) { Overlay(stage, 11, 0.45f); }},
        {"Game-KeyPickedUp",
         [](Stage& stage) {
             if (auto* overlay = Overlay(stage, 11, 0.8f)) overlay->OnKeyCollected();
         }},
        {"Game-FirstLevel", [](Stage& stage) { Overlay(stage, 0, 0.2f); }},
        {"LoadingPanel",
         [](Stage& stage) {
             if (auto* panel = stage.Canvas().GetComponentInChildren<Game::Managers::LoadingPanel>(true))
                 panel->GetGameObject()->SetActive(true);
         }},
    };
    return scenes;
}

}  // namespace UIGallery
