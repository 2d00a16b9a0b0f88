#include "app/GameApp.h"

#include "app/GameTypes.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/config/GameConfig.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/managers/AndroidBackButtonInputHandler.h"
#include "flow/managers/GameManager.h"
#include "flow/managers/LoadingPanel.h"
#include "gameplay/audio/AudioManager.h"
#include "gameplay/audio/VibrationService.h"
#include "sdk/OfflineSdks.h"

namespace Slashway {
namespace {

// Headless runs without --frames simulate this long
constexpr uint64_t kDefaultHeadlessFrames = 600;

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

// The first scene: one object that survives every scene load, with the level loader, the game
// manager, the back key and the loading panel beneath. Built in one construction scope, so
// the game manager wakes with everything it looks up already in place
GameRoot* BuildFirstScene() {
    GameRoot* root = nullptr;
    Engine::World::RegisterScene("Boot", [&root](Engine::Scene&) {
        Engine::World::ConstructionScope scope;
        Engine::GameObject* go = Engine::GameObject::Create("GameManager");
        go->AddComponent<Game::Levels::LevelPrefabLoader>();
        Engine::GameObject* panel = Engine::GameObject::Create("LoadingPanel", go->GetTransform());
        auto* loadingPanel = panel->AddComponent<Game::Managers::LoadingPanel>();
        Engine::GameObject* spinner = Engine::GameObject::Create("Spinner", panel->GetTransform());
        loadingPanel->rotationRoot = spinner->GetTransform();
        auto* gameManager = go->AddComponent<GameManager>();
        gameManager->gameConfig = LoadGameConfig();
        gameManager->loadingPanel = loadingPanel;
        go->AddComponent<Game::Managers::AndroidBackButtonInputHandler>();
        if (gameManager->gameConfig)
            go->AddComponent<Helpers::TimeScaleManager>()->slowMotionConfig = gameManager->gameConfig->SlowMotionConfig;
        go->AddComponent<Game::Managers::AudioManager>()->m_soundTable = {"config/SoundTable"};
        root = go->AddComponent<GameRoot>();
    });
    Engine::World::LoadScene("Boot");
    Engine::World::EndFrame();  // the first scene loads before the first frame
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
        text += "; level index " + std::to_string(gameManager->CurrentLevelIndex()) + " (\"" + level->Name() +
                "\") placed";
    else
        text += "; no level placed";
    text += "; " + std::to_string(gameManager->GetSaveDataManager()->Data().m_levelCount) + " levels won so far";
    return text;
}

void SetUpPlatform(const CommandLine& options) {
    if (!options.dataDir.empty()) Engine::Application::SetPersistentDataPath(options.dataDir);
    if (options.seed) Engine::Random::InitState(*options.seed);
    RegisterGameTypes();
    Engine::Log::Info("GAME", std::string(Engine::Application::ProductName()) + " " +
                                  std::string(Engine::Application::Version()) +
                                  (Engine::Application::IsDevelopmentBuild() ? " (development build)" : ""));
}

// The sky colour until the renderer draws the world; it brightens while the pointer is held
glm::vec4 BackgroundColour() {
    float pulse = 0.5f + 0.5f * std::sin(float(Engine::Time::UnscaledTime()) * 1.5f);
    glm::vec4 colour(0.35f + 0.1f * pulse, 0.62f + 0.05f * pulse, 0.90f, 1.0f);
    if (Engine::Input::PointerHeld()) colour = glm::mix(colour, glm::vec4(1.0f, 0.85f, 0.55f, 1.0f), 0.5f);
    return colour;
}

int RunHeadless(const CommandLine& options);

int RunWindowed(const CommandLine& options) {
    Engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings);
    if (!window) {
        Engine::Log::Warning("GAME", "No display to open a window on: running the headless demo instead");
        return RunHeadless(options);
    }

    Engine::FrameLoopSettings loopSettings;
    loopSettings.virtualClock = false;
    loopSettings.shouldQuit = [] { return Engine::Application::IsQuitRequested(); };
    Engine::FrameLoop loop(loopSettings);
    Engine::Physics::AttachToFrameLoop(loop);
    loop.AddHook(Engine::FrameStage::PollEvents, [&window] { window->PumpEvents(); });
    loop.AddHook(Engine::FrameStage::Render, [&window] {
        window->Clear(BackgroundColour());
        window->Present();
    });
    GameRoot* root = BuildFirstScene();
    uint64_t frames = loop.Run(options.frames);
    Engine::Application::NotifyQuitting();
    Engine::Log::Info("GAME", "Closed after " + std::to_string(frames) + " frames, " +
                                  std::to_string(root ? root->pointerPresses : 0) + " presses");
    return 0;
}

int RunHeadless(const CommandLine& options) {
    Engine::FrameLoopSettings loopSettings;
    loopSettings.virtualClock = true;
    loopSettings.shouldQuit = [] { return Engine::Application::IsQuitRequested(); };
    Engine::FrameLoop loop(loopSettings);
    Engine::Physics::AttachToFrameLoop(loop);
    GameRoot* root = BuildFirstScene();
    uint64_t frameLimit = options.frames ? options.frames : kDefaultHeadlessFrames;

    auto started = std::chrono::steady_clock::now();
    double gameStart = Engine::Time::GameTime();
    uint64_t frames = loop.Run(frameLimit);
    double realMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Engine::Application::NotifyQuitting();

    char report[512];
    std::snprintf(report, sizeof report,
                  "Headless run: simulated %llu frames of 1/60 s (%.3f s of game time, %llu fixed steps of %.3f s) "
                  "in %.1f ms of real time; objects alive: %zu; data folder: %s",
                  static_cast<unsigned long long>(frames), Engine::Time::GameTime() - gameStart,
                  static_cast<unsigned long long>(root ? root->fixedSteps : 0), double(Engine::Time::FixedDeltaTime()),
                  realMs, Engine::World::GameObjectCount(), Engine::Application::PersistentDataPath().c_str());
    std::printf("%s\n%s\n", report, BootReport().c_str());
    return frames == frameLimit || Engine::Application::IsQuitRequested() ? 0 : 1;
}

}  // namespace

int RunGame(const CommandLine& options) {
    SetUpPlatform(options);
    // The outside services are offline stand-ins, told by the data folder's settings file
    // how to behave; they live as long as the run
    Sdk::OfflineSdks sdks(Engine::Application::PersistentDataPath());
    Game::Managers::GameManagerSetup setup;
    setup.sdk = sdks.Set();
    GameManager::Configure(std::move(setup));

    // Falls back to a silent device by itself where there is none
    Engine::Audio::Init();
    Engine::Haptics::Init();

    int code = options.headless ? RunHeadless(options) : RunWindowed(options);
    Engine::World::Reset();
    GameManager::Configure({});
    Game::Managers::VibrationService::SetSettings(nullptr);
    Engine::Haptics::Shutdown();
    Engine::Audio::Shutdown();
    return code;
}

}  // namespace Slashway
