// What a frame of the heaviest level costs to draw: the shipped level with the most
// triangles in view ("Level2", 46k a frame on the old path), seen from a camera flown along its
// path at the player's eye height, 540x960 off-screen (Mesa's software renderer where there is
// no GPU). Each quality step is measured beside "legacy", the renderer as it drew before it had
// quality steps (FXAA on, no levels of detail, whole objects culled by the view only), over the
// same fixed camera path in the same run.
//
// cpu_ms: the process's CPU time per frame over every thread, the rasteriser's threads
// included, which is what a two-core phone pays; on a shared machine it says more than the wall
// time Google Benchmark reports. triangles: drawn per frame. Run under `taskset -c 0,1` for
// the two-core figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "bench/RenderBenchSupport.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataReport.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/spline/Spline.h"
#include "engine/time/Time.h"
#include "flow/scenery/SceneryComponents.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kLevel = "levels/Level2";
// Camera positions along the path, one a frame, the same for every step
constexpr int kFrames = 240;

// The level as the game lays it when it loads, with the boot's sun and a camera of the
// player's; null when the level cannot be read
struct LevelView {
    Engine::Spline* path = nullptr;
    Engine::Camera* camera = nullptr;
};

LevelView BuildLevel() {
    Engine::Camera* camera = RenderBenchSupport::FreshWorld();
    camera->SetNearClipPlane(0.05f);
    camera->SetFarClipPlane(250.0f);
    static bool registered = [] {
        Slashway::RegisterGameTypes();
        Game::Scenery::RegisterSceneryTypes();
        return true;
    }();
    (void)registered;
    LevelView view;
    Engine::DataReport report;
    auto level = Engine::Assets::LoadTemplate(kLevel, report);
    if (!level) return view;
    Engine::GameObject* root = nullptr;
    {
        Engine::World::ConstructionScope scope;
        root = level->Instantiate(nullptr, &report);
    }
    if (!root) return view;
    view.camera = camera;
    // The level's look (fog, sun) is set by its first frame
    Engine::World::RunStartPass();
    Engine::World::EndFrame();
    for (Engine::Spline* spline : root->GetComponentsInChildren<Engine::Spline>())
        if (!view.path || spline->Length() > view.path->Length()) view.path = spline;
    return view;
}

void PlaceCamera(const LevelView& view, int frame) {
    float along = view.path->Length() * (0.05f + 0.85f * float(frame % kFrames) / float(kFrames));
    Engine::CurveSample sample = view.path->GetSampleAtDistance(along);
    glm::vec3 ahead = view.path->GetSampleAtDistance(along + 12.0f).location;
    Engine::Transform* t = view.camera->GetTransform();
    t->SetPosition(sample.location + glm::vec3(0.0f, 1.6f, 0.0f));
    t->LookAt(ahead + glm::vec3(0.0f, 1.0f, 0.0f));
}

void BM_LevelFrame(benchmark::State& state) {
    Engine::Window* window = RenderBenchSupport::SharedWindow(kWidth, kHeight, Engine::LogLevel::Error);
    if (!window) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    auto graphics = Engine::Graphics::Create({nullptr, kWidth, kHeight, false, true, int(state.range(0))});
    LevelView view = BuildLevel();
    if (!view.path || graphics->IsNull()) {
        state.SkipWithError("the level did not load");
        return;
    }
    // The meshes' first upload stays out of the figures
    PlaceCamera(view, 0);
    RenderBenchSupport::DrawFirstFrame(*graphics);
    double cpu = 0.0;
    double triangles = 0.0;
    int frame = 0;
    for (auto _ : state) {
        PlaceCamera(view, frame++);
        double before = RenderBenchSupport::ProcessCpuSeconds();
        graphics->Render();
        graphics->Finish();
        cpu += RenderBenchSupport::ProcessCpuSeconds() - before;
        triangles += graphics->Stats().triangles;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0 / double(frame));
    state.counters["triangles"] = benchmark::Counter(triangles / double(frame));
    state.SetLabel(std::string(Engine::RenderQuality::Name(int(state.range(0)))));
    graphics.reset();
    Engine::World::Reset();
}
BENCHMARK(BM_LevelFrame)
    ->ArgName("quality")
    ->Arg(Engine::RenderQuality::Legacy)
    ->Arg(Engine::RenderQuality::High)
    ->Arg(Engine::RenderQuality::Medium)
    ->Arg(Engine::RenderQuality::Low)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
