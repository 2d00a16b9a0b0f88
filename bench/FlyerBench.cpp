// What 50 flying coins add to a frame, CPU side, run frame by frame through the frame loop and
// the canvas (null backend), beside the same frames of the same screen without them, in the
// same run. Two shapes: all 50 leaving in one burst and flying their second to the counter
// (`Burst50AtOnce`), and the game's own 50-coin gain (ten bursts of five over half a second,
// the flight, then the count up, `Gain50`). Figures per frame: `frame` is the mean over the
// frames of one run, `spawn` the mean of the frames that made flyers, `worst` the slowest
// frame seen (on a loaded machine, noise too).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "flow/managers/Services.h"
#include "ui/UIComponents.h"
#include "ui/components/CurrencyDisplayManager.h"
#include "ui/components/UIFlyerSpawner.h"
#include "ui/components/UISafeArea.h"
#include "ui/managers/UIManager.h"

namespace {

// A gain's flyers leave over 0.5 s and fly 1 s; the count ends 1 s after the first lands
constexpr int kFramesPerGain = 160;
// One burst: the spawn's two frames and the second of flight
constexpr int kFramesPerBurst = 64;

struct Screen {
    std::unique_ptr<Engine::FrameLoop> loop;
    std::unique_ptr<Engine::Graphics> graphics;
    Helpers::CurrencyDisplayManager* coins = nullptr;
    UI::Components::UIFlyerSpawner* spawner = nullptr;
};

// The game's canvas with the window manager and a coin counter, the coin display beside it
std::unique_ptr<Screen> BuildScreen() {
    Engine::World::Reset();
    Engine::Time::Reset();
    Engine::TypeRegistry::Reset();
    Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
    Engine::Input::SetScreenSize(1080, 1920);
    Engine::RegisterAnimationTypes();
    Engine::RegisterUiComponents();
    UI::RegisterUIComponents();
    Engine::Random::InitState(1);

    auto screen = std::make_unique<Screen>();
    screen->loop = std::make_unique<Engine::FrameLoop>();
    screen->graphics = Engine::Graphics::Create({nullptr, 1080, 1920, true, false});
    screen->loop->AddHook(Engine::FrameStage::Render, [s = screen.get()] { s->graphics->Render(); });

    Engine::GameObject* root = Engine::GameObject::Create("UI");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    Engine::GameObject* area = Engine::GameObject::Create("SafeArea", root->GetTransform());
    auto* rect = area->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* manager = root->AddComponent<UI::Managers::UIManager>();
    manager->safeArea = area->AddComponent<Helpers::UISafeArea>();
    manager->Init(6, 3, 9, nullptr);

    Engine::DataReport report;
    auto counterTemplate = Engine::Assets::LoadTemplate("ui/currency/CoinCounter", report);
    Engine::GameObject* counter = counterTemplate ? counterTemplate->Instantiate(area->GetTransform()) : nullptr;

    Engine::GameObject* go = Engine::GameObject::Create("CoinDisplayManager");
    screen->spawner = go->AddComponent<UI::Components::UIFlyerSpawner>();
    screen->coins = go->AddComponent<Helpers::CurrencyDisplayManager>();
    screen->coins->m_flyerSpawner = screen->spawner;
    auto& data = screen->coins->m_flyerSpawnerData;
    data.flyerPrefab = {"ui/currency/CoinFlyer"};
    data.uiLayer = 1;
    data.spawnCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 5.0f);
    data.duration = 0.5f;
    data.numSpawnBursts = 10;
    if (counter) data.endTransform = counter->GetTransform()->Find("Icon");
    if (!data.IsValid()) Engine::Log::Error("BENCH", "The coin flyer or the counter template is missing");
    screen->coins->ResetCurrencyValue(0);
    // The ticks are the audio's and the haptics' business, not the display's
    Game::Managers::Services::Current().playSound = [](std::string_view) {};
    Game::Managers::Services::Current().vibrate = [](Data::Enums::VibrationType) {};
    return screen;
}

void RunGain(benchmark::State& state, bool withBurst, bool allAtOnce) {
    auto screen = BuildScreen();
    const int frames = allAtOnce ? kFramesPerBurst : kFramesPerGain;
    if (allAtOnce) {
        auto& data = screen->coins->m_flyerSpawnerData;
        data.spawnCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 50.0f);
        data.duration = 0.01f;
        data.numSpawnBursts = 1;
    }
    int64_t total = 0;
    double worst = 0.0, spawning = 0.0;
    int mostFlyers = 0, spawnFrames = 0;
    for (int i = 0; i < frames; ++i) screen->loop->RunFrame();
    for (auto _ : state) {
        if (withBurst) {
            total += 50;
            screen->coins->AddCurrencyEvent(total, 50, 0.0f, glm::vec2(540, 700));
        }
        for (int i = 0; i < frames; ++i) {
            int before = screen->spawner->FlyerCount();
            auto start = std::chrono::steady_clock::now();
            screen->loop->RunFrame();
            double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, took);
            if (screen->spawner->FlyerCount() > before) {
                spawning += took;
                ++spawnFrames;
            }
            mostFlyers = std::max(mostFlyers, screen->spawner->FlyerCount());
        }
    }
    state.counters["frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["worst"] = worst;
    // The frames in which flyers were made from their template
    state.counters["spawn"] = spawnFrames ? spawning / spawnFrames : 0.0;
    state.counters["flyers"] = mostFlyers;
    state.counters["shown"] = double(screen->coins->ShownValue());
    screen.reset();
    Engine::World::Reset();
    Engine::Time::Reset();
    Game::Managers::Services::ResetForTests();
    UI::Managers::UIManager::ResetForTests();
}

// The peer: the same screen and frames, nothing in flight
void BM_Frame_NoFlyers(benchmark::State& state) { RunGain(state, false, true); }
BENCHMARK(BM_Frame_NoFlyers)->Unit(benchmark::kMillisecond);

void BM_Frame_Burst50AtOnce(benchmark::State& state) { RunGain(state, true, true); }
BENCHMARK(BM_Frame_Burst50AtOnce)->Unit(benchmark::kMillisecond);

void BM_Frame_Gain50(benchmark::State& state) { RunGain(state, true, false); }
BENCHMARK(BM_Frame_Gain50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
