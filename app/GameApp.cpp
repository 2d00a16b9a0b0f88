#include "app/GameApp.h"

#include "app/AutoplayBot.h"
#include "app/GameTypes.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "audio/AudioManager.h"
#include "audio/VibrationService.h"
#include "core/config/GameConfig.h"
#include "core/save/SaveDataManager.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameProfiler.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "flow/cameras/ViewReport.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/managers/AndroidBackButtonInputHandler.h"
#include "flow/managers/GameManager.h"
#include "flow/managers/LoadingPanel.h"
#include "gameplay/player/PlayerFactory.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "sdk/OfflineSdks.h"
#include "services/AppMetricaActivator.h"
#include "services/AppsFlyerObjectScript.h"
#include "services/FacebookManager.h"
#include "services/IAnalyticsManager.h"
#include "services/ads/AppLovinManager.h"
#include "services/ads/GameAdTimeManager.h"
#include "services/ads/GameInterstitial.h"
#include "services/consent/UserConsentManager.h"
#include "ui/ads/OfflineAdScreen.h"
#include "ui/automation/UITree.h"
#include "ui/managers/HitComboManager.h"
#include "ui/managers/UIManager.h"
#if defined(SLASHWAY_DEVELOPMENT) && SLASHWAY_DEVELOPMENT
#include "cheats/CheatsMenu.h"
#endif

namespace Slashway {
namespace {

// Headless runs without --frames simulate this long
constexpr uint64_t kDefaultHeadlessFrames = 600;
constexpr const char* kCanvasTemplate = "ui/GameCanvas";
constexpr const char* kAdScreenTemplate = "ui/AdScreen";
constexpr const char* kReviewPromptTemplate = "ui/UIReviewPrompt";
// "auto" or a quality step's name: what the game draws at unless --quality says otherwise
constexpr std::string_view kQualityPreference = "graphicsQuality";

using Game::Managers::GameManager;

// Sits beside the game manager for the whole run and keeps the numbers the reports print
class GameRoot : public Engine::Behaviour {
public:
    uint64_t frames = 0;
    uint64_t fixedSteps = 0;
    uint64_t pointerPresses = 0;

protected:
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        ++frames;
        if (Engine::Input::PointerDown()) ++pointerPresses;
    }
};

std::shared_ptr<const Data::Configs::GameConfig> LoadGameConfig() {
    Engine::DataReport report;
    auto config = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", report);
    report.Log("ASSETS");
    return config;
}

// The outside SDKs of this run, for the services that the first scene carries
Sdk::SdkSet s_sdks;

// The account keys of the outside services are settings of the build, never part of the code
std::string ServiceKey(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void AddAnalyticsServices(Engine::GameObject* go) {
    auto* facebook = go->AddComponent<Helpers::FacebookManager>();
    facebook->socialSdk = s_sdks.social;
    facebook->eventReportingSdk = s_sdks.eventReporting;
    auto* appsFlyer = go->AddComponent<Helpers::AppsFlyerObjectScript>();
    appsFlyer->attributionSdk = s_sdks.attribution;
    appsFlyer->devKeyAndroid = ServiceKey("SLASHWAY_ATTRIBUTION_DEV_KEY");
    appsFlyer->getConversionData = true;
}

// The root canvas of the interface, from its template; without one the game runs with no
// windows (and says so)
Engine::GameObject* BuildCanvas(Engine::Transform* parent, const CommandLine& options) {
    Engine::DataReport report;
    Engine::GameObject* canvas = nullptr;
    if (auto prefab = Engine::Assets::LoadTemplate(kCanvasTemplate, report))
        canvas = prefab->Instantiate(parent, &report);
    report.Log("ASSETS");
    if (!canvas) {
        Engine::Log::Error("UI",
                           std::string("The interface's canvas \"") + kCanvasTemplate + "\" is missing; no windows");
        return nullptr;
    }
    if (!options.uiDump.empty()) canvas->AddComponent<UI::Automation::UITreeDump>()->file = options.uiDump;
    return canvas;
}

// The first scene: one object that survives every scene load, with the level loader, the game
// manager, the back key and the loading panel beneath. Built in one construction scope, so
// the game manager wakes with everything it looks up already in place
// The ad-mediation manager and the ad pacing on the game manager's SDKs, save data and
// configuration, once the game manager is awake; the boot starts them later
void ConnectAds(Helpers::AppLovinManager* ads, Helpers::GameAdTimeManager* pacing) {
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager || !ads || !pacing) return;
    Helpers::AppLovinManager::Setup setup;
    setup.sdk = gameManager->Sdks().adMediation;
    setup.attribution = gameManager->Sdks().attribution;
    setup.analytics = gameManager->Sdks().analytics;
    if (gameManager->gameConfig && gameManager->gameConfig->AdsConfig.IsSet())
        if (auto config = Engine::Assets::LoadConfig(gameManager->gameConfig->AdsConfig)) setup.config = *config;
    setup.mayRetryShow = [] {
        Game::Levels::LevelManager* level = Game::Levels::LevelManager::Instance();
        return level && !level->IsGameplay();
    };
    // The offline network is always in reach
    setup.hasInternet = [] { return true; };
    ads->Configure(std::move(setup));

    if (!GameManager::GetSaveDataManager()) return;
    pacing->Configure(GameManager::GetSaveDataManager(), ads);
    Helpers::AdTimeManager::Hooks hooks;
    hooks.hasInternet = [] { return true; };
    hooks.isPrivacyPolicyDone = [] {
        UI::Managers::UIManager* ui = UI::Managers::UIManager::Instance();
        return ui && ui->IsPrivacyPolicyDone();
    };
    pacing->m_reviewPromptPrefab = {kReviewPromptTemplate};
    hooks.openReviewPrompt = [pacing] {
        UI::Managers::UIManager* ui = UI::Managers::UIManager::Instance();
        auto prefab = Engine::Assets::LoadTemplate(pacing->m_reviewPromptPrefab);
        if (!ui || !prefab) {
            Engine::Log::Error("ADS",
                               "The review prompt \"" + pacing->m_reviewPromptPrefab.address + "\" cannot be shown");
            return;
        }
        ui->AddUIElement(*prefab, Helpers::UILifeTime::Permanent, false, pacing->m_reviewPromptUILayer);
    };
    pacing->SetHooks(std::move(hooks));
    Helpers::GameInterstitial::Create(ads, pacing, &GameManager::GetSaveDataManager()->Data(),
                                      Helpers::GameInterstitial::AnalyticsReports([] {
                                          return Helpers::FacebookManager::Instance();
                                      }));
}

// The offline ad network's ads drawn over everything. In a window, and when the bot plays,
// full-screen ads wait for their close button as they would for a player; a headless run
// without the bot lets them close themselves
void BuildAdScreen(Engine::Transform* parent, const CommandLine& options) {
    GameManager* gameManager = GameManager::Instance();
    auto* sdk = gameManager ? dynamic_cast<Sdk::OfflineAdMediationSdk*>(gameManager->Sdks().adMediation) : nullptr;
    if (!sdk) return;
    Engine::DataReport report;
    Engine::GameObject* screen = nullptr;
    if (auto prefab = Engine::Assets::LoadTemplate(kAdScreenTemplate, report))
        screen = prefab->Instantiate(parent, &report);
    report.Log("ASSETS");
    if (auto* ads = screen ? screen->GetComponent<UI::Ads::OfflineAdScreen>() : nullptr)
        ads->Attach(sdk, !options.headless || options.autoplay);
}

GameRoot* BuildFirstScene(const CommandLine& options) {
    GameRoot* root = nullptr;
    Helpers::AppLovinManager* ads = nullptr;
    Helpers::GameAdTimeManager* pacing = nullptr;
    Engine::World::RegisterScene("Boot", [&root, &options, &ads, &pacing](Engine::Scene&) {
        Engine::World::ConstructionScope scope;
        Engine::GameObject* go = Engine::GameObject::Create("GameManager");
        go->AddComponent<Game::Levels::LevelPrefabLoader>();
        // The skin system is a service of the first scene that the game manager finds when it wakes
        Engine::DataReport skinsReport;
        if (auto skins = Engine::Assets::LoadTemplate("skins/SkinSystem", skinsReport))
            skins->Instantiate(go->GetTransform(), &skinsReport);
        skinsReport.Log("ASSETS");
        // The interface's root canvas with the window manager, which the game manager finds
        // among its children at boot, and the loading panel over everything
        Engine::GameObject* canvas = BuildCanvas(go->GetTransform(), options);
#if defined(SLASHWAY_DEVELOPMENT) && SLASHWAY_DEVELOPMENT
        // The testers' menu over everything, and its level picker on the windows' canvas
        Game::Debug::BuildCheatsMenu();
        if (canvas) Game::Debug::BuildLevelCheatPanel(canvas->GetTransform());
#endif
        AddAnalyticsServices(go);
        auto* gameManager = go->AddComponent<GameManager>();
        gameManager->gameConfig = LoadGameConfig();
        if (canvas) gameManager->loadingPanel = canvas->GetComponentInChildren<Game::Managers::LoadingPanel>(true);
        go->AddComponent<Game::Managers::AndroidBackButtonInputHandler>();
        if (gameManager->gameConfig)
            go->AddComponent<Helpers::TimeScaleManager>()->slowMotionConfig = gameManager->gameConfig->SlowMotionConfig;
        go->AddComponent<Game::Managers::AudioManager>()->m_soundTable = {"config/SoundTable"};
        // Found by the game manager when it wakes, as the boot and the first frame use them
        ads = go->AddComponent<Helpers::AppLovinManager>();
        pacing = go->AddComponent<Helpers::GameAdTimeManager>();
        root = go->AddComponent<GameRoot>();
        // Until the player brings its camera rig: a view down the start of the level, and the
        // sun the levels' scene look adjusts
        Engine::GameObject* view = Engine::GameObject::Create("Main Camera", go->GetTransform());
        view->SetTag("MainCamera");
        view->GetTransform()->SetPosition({0.0f, 2.5f, -6.0f});
        view->GetTransform()->SetEulerAngles({12.0f, 0.0f, 0.0f});
        view->AddComponent<Engine::Camera>()->SetFarClipPlane(250.0f);
        gameManager->SetStartupCamera(view);
        if (options.autoplay) {
            auto* bot = go->AddComponent<AutoplayBot>();
            bot->levelsToPlay = options.levels;
            // In a window the ads are left to whoever watches
            bot->closesAds = options.headless;
        }
        Engine::GameObject* sun = Engine::GameObject::Create("Directional Light", go->GetTransform());
        sun->SetTag("DirectionalLight");
        sun->GetTransform()->SetEulerAngles({40.0f, -30.0f, 0.0f});
        sun->AddComponent<Engine::Light>();
    });
    Engine::World::LoadScene("Boot");
    Engine::World::EndFrame();  // the first scene loads before the first frame
    ConnectAds(ads, pacing);
    if (root) BuildAdScreen(root->GetTransform(), options);
    // Sounds and vibrations follow the player's settings, which live in the save data
    if (GameManager::Instance()) {
        if (auto* audio = Game::Managers::AudioManager::Instance())
            audio->SetSettings(GameManager::GetSaveDataManager());
        Game::Managers::VibrationService::SetSettings(GameManager::GetSaveDataManager());
    }
    return root;
}

// What the boot got to, for the headless report
std::string BootReport() {
    GameManager* gameManager = GameManager::Instance();
    if (!gameManager) return "Boot: no game manager";
    int step = gameManager->BootStep();
    std::string text = step == GameManager::kBootFinished ? "Boot: finished all 7 steps"
                                                          : "Boot: waiting in step " + std::to_string(step) + " of 7";
    Game::Levels::LevelPrefabLoader* loader = GameManager::LevelPrefabLoader();
    Engine::GameObject* level = loader ? loader->CurrentLevel() : nullptr;
    if (level)
        text +=
            "; level index " + std::to_string(gameManager->CurrentLevelIndex()) + " (\"" + level->Name() + "\") placed";
    else text += "; no level placed";
    text += "; " + std::to_string(gameManager->GetSaveDataManager()->Data().m_levelCount) + " levels won so far";
    return text;
}

// False when the command line names an asset folder that is not there
bool SetUpPlatform(const CommandLine& options) {
    if (!options.assetsDir.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(options.assetsDir, error)) {
            std::fprintf(stderr, "slashway: no asset folder at \"%s\"\n", options.assetsDir.c_str());
            return false;
        }
        // Before the types are registered: the physics layers come from the folder's data
        Engine::Assets::SetRoot(options.assetsDir);
    }
    if (!options.dataDir.empty()) Engine::Application::SetPersistentDataPath(options.dataDir);
    if (options.seed) Engine::Random::InitState(*options.seed);
    if (options.insets) Engine::Screen::SetSimulatedInsets(options.insets->x, options.insets->y);
    // Nobody reads a store page the bot or a headless run opens: it is noted instead
    if (options.headless || options.autoplay)
        Engine::Application::SetUrlOpener([](const std::string& url) {
            Engine::Log::Info("GAME", "Not opening " + url + " in a run without a player");
            return true;
        });
    RegisterGameTypes();
    Engine::Log::Info("GAME", std::string(Engine::Application::ProductName()) + " " +
                                  std::string(Engine::Application::Version()) +
                                  (Engine::Application::IsDevelopmentBuild() ? " (development build)" : ""));
    if (!options.assetsDir.empty()) Engine::Log::Info("GAME", "Assets from " + Engine::Assets::Root());
    return true;
}

// What draws the frames: a window (or an off-screen one for headless screenshots), the
// renderer on it, and the frame profiler. Headless runs without a screenshot draw nothing
struct Presentation {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Graphics> graphics;
    Engine::FrameProfiler profiler;
    std::optional<Engine::QualityGovernor> governor;
    Game::Components::ViewReport view;
    bool profile = false;

    // Hooks into the loop; call after the physics hook so the profiler sees the whole step.
    // The profiler records only when asked to, or when the frame time sets the quality
    void Attach(Engine::FrameLoop& loop, const CommandLine& options) {
        profile = options.profile;
        if (window) loop.AddHook(Engine::FrameStage::PollEvents, [this] { window->PumpEvents(); });
        if (profile || governor) profiler.Attach(loop);
        // The view as it is about to be drawn, whether or not this run draws
        if (profile) loop.AddHook(Engine::FrameStage::Render, [this] { view.SampleFrame(); });
        if (!graphics) return;
        if (!options.screenshot.empty()) graphics->ScheduleScreenshot(options.screenshot, options.screenshotFrame);
        loop.AddHook(Engine::FrameStage::Render, [this] {
            auto draw = [this] {
                if (profile) profiler.DrawOverlay(graphics->Overlay(), graphics->Size().x, graphics->Size().y);
                graphics->Render();
                graphics->Present();
            };
            if (profile || governor) profiler.MeasureRender(draw);
            else draw();
            if (profile) profiler.RecordDrawn(graphics->Stats().triangles, graphics->Stats().drawCalls);
        });
        if (governor) loop.AddHook(Engine::FrameStage::EndOfFrame, [this] { Govern(); });
    }

    // After the profiler has closed the frame: its work time picks the next frame's step
    void Govern() {
        if (profiler.Frames() == 0) return;
        int before = graphics->Quality();
        int step = governor->AddFrame(profiler.Last(Engine::FrameSection::Total));
        if (step == before) return;
        graphics->SetQuality(step);
        Engine::Log::Info("RENDER", std::string("Quality ") + (step < before ? "down" : "up") + " to \"" +
                                        std::string(Engine::RenderQuality::Name(step)) + "\"");
    }

    // 0, or 1 when a screenshot was asked for and not written
    int Finish(const CommandLine& options) const {
        if (profile) std::printf("%s%s", profiler.Report().c_str(), view.Report().c_str());
        if (options.screenshot.empty()) return 0;
        bool written = graphics && graphics->ScreenshotResult().value_or(false);
        if (!written) Engine::Log::Error("GAME", "The screenshot \"" + options.screenshot + "\" was not written");
        return written ? 0 : 1;
    }
};

void LogStopSignal() {
    if (int signal = Engine::Application::QuitSignal())
        Engine::Log::Info("GAME",
                          std::string("Stopped by ") + (signal == SIGINT    ? "SIGINT"
                                                        : signal == SIGTERM ? "SIGTERM"
                                                                            : "signal " + std::to_string(signal)));
}

// The flag first, then the player's preference; otherwise a window follows the frame time
// and a headless run keeps the default step, so its pictures never depend on the machine
struct QualityChoice {
    int step = Engine::RenderQuality::Default;
    bool adaptive = false;
};

QualityChoice ChooseQuality(const CommandLine& options) {
    if (options.quality) return {*options.quality, false};
    if (options.adaptiveQuality) return {Engine::RenderQuality::Default, true};
    std::string preference = Engine::Preferences::GetString(kQualityPreference);
    if (!preference.empty() && preference != "auto") {
        if (auto step = Engine::RenderQuality::Parse(preference)) return {*step, false};
        Engine::Log::Warning("RENDER", "The preference \"" + std::string(kQualityPreference) +
                                           "\" names no quality step: \"" + preference + "\"");
    }
    return {Engine::RenderQuality::Default, !options.headless};
}

void CreateGraphics(Presentation& presentation, const CommandLine& options) {
    QualityChoice quality = ChooseQuality(options);
    Engine::GraphicsSettings settings;
    settings.window = presentation.window.get();
    settings.quality = quality.step;
    presentation.graphics = Engine::Graphics::Create(settings);
    if (quality.adaptive) {
        Engine::QualityGovernor::Settings governed;
        governed.highest = Engine::RenderQuality::AdaptiveSteps - 1;
        presentation.governor.emplace(quality.step, governed);
    }
    Engine::Log::Info("RENDER", "Quality \"" + std::string(Engine::RenderQuality::Name(quality.step)) + "\"" +
                                    (quality.adaptive ? ", adaptive" : ", fixed"));
}

int RunHeadless(const CommandLine& options);

int RunWindowed(const CommandLine& options) {
    Presentation presentation;
    Engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    presentation.window = Engine::Window::Open(settings);
    if (!presentation.window) {
        Engine::Log::Warning("GAME", "No display to open a window on: running the headless demo instead");
        return RunHeadless(options);
    }
    CreateGraphics(presentation, options);

    Engine::FrameLoopSettings loopSettings;
    loopSettings.virtualClock = options.virtualClock;
    loopSettings.shouldQuit = [] { return Engine::Application::IsQuitRequested(); };
    Engine::FrameLoop loop(loopSettings);
    Engine::Physics::AttachToFrameLoop(loop);
    presentation.Attach(loop, options);
    GameRoot* root = BuildFirstScene(options);
    uint64_t frames = loop.Run(options.frames);
    LogStopSignal();
    Engine::Application::NotifyQuitting();
    Engine::Log::Info("GAME", "Closed after " + std::to_string(frames) + " frames, " +
                                  std::to_string(root ? root->pointerPresses : 0) + " presses");
    int code = presentation.Finish(options);
    return code != 0 ? code : Engine::Application::ExitCode();
}

int RunHeadless(const CommandLine& options) {
    Engine::FrameLoopSettings loopSettings;
    loopSettings.virtualClock = true;
    loopSettings.shouldQuit = [] { return Engine::Application::IsQuitRequested(); };
    Presentation presentation;
    if (!options.screenshot.empty()) {
        // A screenshot needs pictures: an off-screen window gives the GL context
        Engine::WindowSettings settings;
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        settings.offscreen = true;
        presentation.window = Engine::Window::Open(settings);
        if (presentation.window) CreateGraphics(presentation, options);
    }
    Engine::FrameLoop loop(loopSettings);
    Engine::Physics::AttachToFrameLoop(loop);
    presentation.Attach(loop, options);
    GameRoot* root = BuildFirstScene(options);
    // The bot quits by itself once it has played what it was asked to
    uint64_t frameLimit = options.frames     ? options.frames
                          : options.autoplay ? std::numeric_limits<uint64_t>::max()
                                             : kDefaultHeadlessFrames;

    auto started = std::chrono::steady_clock::now();
    double gameStart = Engine::Time::GameTime();
    uint64_t frames = loop.Run(frameLimit);
    double realMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    LogStopSignal();
    Engine::Application::NotifyQuitting();

    char report[512];
    std::snprintf(report, sizeof report,
                  "Headless run: simulated %llu frames of 1/60 s (%.3f s of game time, %llu fixed steps of %.3f s) "
                  "in %.1f ms of real time; objects alive: %zu; data folder: %s",
                  static_cast<unsigned long long>(frames), Engine::Time::GameTime() - gameStart,
                  static_cast<unsigned long long>(root ? root->fixedSteps : 0), double(Engine::Time::FixedDeltaTime()),
                  realMs, Engine::World::GameObjectCount(), Engine::Application::PersistentDataPath().c_str());
    std::printf("%s\n%s\n", report, BootReport().c_str());
    int code = presentation.Finish(options);
    if (code != 0) return code;
    if (int failed = Engine::Application::ExitCode()) return failed;
    return frames == frameLimit || Engine::Application::IsQuitRequested() ? 0 : 1;
}

// The consent module on the consent-management and analytics SDKs; without its settings the
// build is broken, and the game says so and runs without asking
Sdk::IUserConsent* StartConsentModule(Sdk::OfflineSdks& sdks, const CommandLine& options) {
    UCM::UserConsentSetup consent;
    consent.cmp = &sdks.cmp;
    consent.analytics = &sdks.analytics;
    consent.language = options.language;
    UCM::UserConsentManager::Configure(std::move(consent));
    try {
        return UCM::UserConsentManager::Instance();
    } catch (const std::exception& failure) {
        Engine::Log::Error("CONSENT", failure.what());
        return nullptr;
    }
}

}  // namespace

int RunGame(const CommandLine& options) {
    if (!SetUpPlatform(options)) return 2;
    // Before the audio and the window start SDL, whose own handlers would only queue a quit
    // event that a headless run never reads
    Engine::Application::QuitOnTerminationSignals();
    // The outside services are offline stand-ins, told by the data folder's settings file
    // how to behave; they live as long as the run
    Sdk::OfflineSdks sdks(Engine::Application::PersistentDataPath());
    Game::Managers::GameManagerSetup setup;
    setup.sdk = sdks.Set();
    setup.sdk.consent = StartConsentModule(sdks, options);
    s_sdks = setup.sdk;
    Helpers::AppMetricaActivator::Configure(sdks.Set().eventReporting, ServiceKey("SLASHWAY_EVENT_REPORTING_KEY"));
    setup.activateEventReporting = [](const std::string& userProfileId) {
        Helpers::AppMetricaActivator::Activate(userProfileId);
    };
    setup.startLevelIndex = options.level;
    setup.startLevelName = options.levelName;
    setup.createPlayerFactory = [](std::shared_ptr<const Data::Configs::PlayerFactoryConfig> config) {
        return std::make_unique<Game::Players::PlayerFactory>(std::move(config));
    };
    setup.createHitComboManager = [] { return std::make_unique<Game::Managers::HitComboManager>(); };
    GameManager::Configure(std::move(setup));

    // Falls back to a silent device by itself where there is none
    Engine::Audio::Init();
    Engine::Haptics::Init();

    int code = options.headless ? RunHeadless(options) : RunWindowed(options);
    Engine::World::Reset();
    // Its watcher points at the managers just destroyed
    Helpers::GameInterstitial::ResetForTests();
    GameManager::Configure({});
    Helpers::AppMetricaActivator::ResetForTests();
    s_sdks = {};
    UCM::UserConsentManager::ResetForTests();
    Game::Managers::VibrationService::SetSettings(nullptr);
    Engine::Haptics::Shutdown();
    Engine::Audio::Shutdown();
    return code;
}

}  // namespace Slashway
