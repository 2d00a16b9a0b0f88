#include "app/GameApp.h"

#include "app/GameTypes.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/EventManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"

namespace Slashway {
namespace {

// Headless runs without --frames simulate this long
constexpr uint64_t kDefaultHeadlessFrames = 600;
// The game drains its event bus once a frame with this much real time
constexpr float kEventBudgetSeconds = 1.0f / 180.0f;

// Lives on the first scene's root object for the whole run: drains the event bus and keeps
// the numbers the headless report prints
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
        if (Engine::Input::BackPressed()) Engine::Log::Info("GAME", "Back pressed");
        Helpers::EventManager::Process(kEventBudgetSeconds);
    }
};

GameRoot* BuildFirstScene() {
    GameRoot* root = nullptr;
    Engine::World::RegisterScene("Boot", [&root](Engine::Scene&) {
        Engine::GameObject* go = Engine::GameObject::Create("GameRoot");
        Engine::Object::DontDestroyOnLoad(go);
        root = go->AddComponent<GameRoot>();
    });
    Engine::World::LoadScene("Boot");
    Engine::World::EndFrame();  // the first scene loads before the first frame
    return root;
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
    std::printf("%s\n", report);
    return frames == frameLimit || Engine::Application::IsQuitRequested() ? 0 : 1;
}

}  // namespace

int RunGame(const CommandLine& options) {
    SetUpPlatform(options);
    int code = options.headless ? RunHeadless(options) : RunWindowed(options);
    Engine::World::Reset();
    return code;
}

}  // namespace Slashway
