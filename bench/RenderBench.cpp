// 1,000 lit meshes sharing 8 materials at 540x960, drawn by the renderer's instanced path
// beside the same scene drawn with one draw call per mesh, in the same run. Runs off-screen
// through SDL's off-screen driver (Mesa's software renderer where there is no GPU).
//
// Submit: the submitting thread's CPU time in Graphics::Render (culling, sorting, batching and
// GL submission, which in a software renderer includes its vertex and triangle set-up), not
// counting the time it waits for the rasteriser threads.
// Render: the same, waiting for the GPU to finish the image.
// Frame: a whole frame of the frame loop, timed by the frame profiler.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/RenderBenchSupport.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Rng.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameProfiler.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kMeshes = 1000;
constexpr int kMaterials = 8;

Engine::Window* SharedWindow() { return RenderBenchSupport::SharedWindow(kWidth, kHeight, Engine::LogLevel::Warning); }

// Spins a tenth of the objects, so the frame has some per-frame work besides drawing
class Spin : public Engine::Behaviour {
protected:
    void Update() override { GetTransform()->Rotate(glm::vec3(0.0f, 90.0f * Engine::Time::DeltaTime(), 0.0f)); }
};

void BuildScene() {
    Engine::Camera* camera = RenderBenchSupport::FreshWorld();
    camera->GetTransform()->SetPosition({0.0f, 6.0f, -6.0f});
    camera->GetTransform()->SetEulerAngles({22.0f, 0.0f, 0.0f});
    camera->SetFarClipPlane(150.0f);
    auto& settings = Engine::RenderSettings::Current();
    settings.fog = true;
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 90.0f;

    // The level's low-poly props: crates, round stones, posts and rocks
    const std::shared_ptr<Engine::Mesh> shapes[] = {Engine::Meshes::Box(), Engine::Meshes::Sphere(0.5f, 8, 6),
                                                    Engine::Meshes::Cylinder(0.4f, 1.0f, 8),
                                                    Engine::Meshes::Rock(0.5f)};
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (int i = 0; i < kMaterials; ++i)
        materials.push_back(Engine::Material::Create("Lit",
                                                     Engine::Color::HSVToRGB(float(i) / kMaterials, 0.6f, 0.9f)));
    // A field of objects in front of the camera, all of them in view
    Engine::Rng rng(3);
    for (int i = 0; i < kMeshes; ++i) {
        int row = i / 25, column = i % 25;
        Engine::GameObject* go = Engine::GameObject::Create("Prop");
        float z = float(row) * 2.0f;
        // Rows widen with distance to fill the view
        go->GetTransform()->SetPosition({(float(column) - 12.0f) / 12.0f * 0.28f * (z + 7.0f), 0.5f, z});
        go->GetTransform()->SetEulerAngles({0.0f, rng.Range(0.0f, 360.0f), 0.0f});
        go->AddComponent<Engine::MeshFilter>()->SetMesh(shapes[size_t(i) % 4]);
        go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(materials[size_t(i / 4) % kMaterials]);
        if (i % 10 == 0) go->AddComponent<Spin>();
    }
}

struct Figures {
    float submitMedian = 0.0f;
    float renderMedian = 0.0f;
    float frameMedian = 0.0f;
    float frameP90 = 0.0f;
    int drawCalls = 0;
};
std::map<Engine::BatchMode, Figures> g_figures;

std::unique_ptr<Engine::Graphics> Prepare(benchmark::State& state, Engine::BatchMode mode) {
    if (!SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return nullptr;
    }
    BuildScene();
    auto graphics = Engine::Graphics::Create({SharedWindow(), kWidth, kHeight, false});
    graphics->SetBatchMode(mode);
    RenderBenchSupport::DrawFirstFrame(*graphics);
    return graphics;
}

void BM_Submit(benchmark::State& state) {
    auto mode = Engine::BatchMode(state.range(0));
    auto graphics = Prepare(state, mode);
    if (!graphics) return;
    Engine::FrameProfiler profiler(&RenderBenchSupport::ThreadCpuSeconds);
    for (auto _ : state) {
        profiler.FrameStarted();
        profiler.MeasureRender([&] { graphics->Render(); });
        profiler.FrameEnded();
        state.PauseTiming();
        graphics->Finish();
        state.ResumeTiming();
    }
    Figures& f = g_figures[mode];
    f.submitMedian = profiler.Summarise(Engine::FrameSection::Render).median;
    f.drawCalls = graphics->Stats().drawCalls;
    state.counters["submit_median_ms"] = f.submitMedian;
    state.counters["draw_calls"] = f.drawCalls;
    Engine::World::Reset();
}

void BM_Render(benchmark::State& state) {
    auto mode = Engine::BatchMode(state.range(0));
    auto graphics = Prepare(state, mode);
    if (!graphics) return;
    Engine::FrameProfiler profiler;
    for (auto _ : state) {
        profiler.FrameStarted();
        profiler.MeasureRender([&] {
            graphics->Render();
            graphics->Finish();
        });
        profiler.FrameEnded();
    }
    Figures& f = g_figures[mode];
    f.renderMedian = profiler.Summarise(Engine::FrameSection::Render).median;
    state.counters["render_median_ms"] = f.renderMedian;
    state.counters["render_p90_ms"] = profiler.Summarise(Engine::FrameSection::Render).p90;
    Engine::World::Reset();
}

void BM_Frame(benchmark::State& state) {
    auto mode = Engine::BatchMode(state.range(0));
    auto graphics = Prepare(state, mode);
    if (!graphics) return;
    Engine::FrameLoop loop;
    Engine::FrameProfiler profiler;
    profiler.Attach(loop);
    loop.AddHook(Engine::FrameStage::Render, [&] {
        profiler.MeasureRender([&] {
            graphics->Render();
            graphics->Present();
        });
    });
    loop.RunFrame();
    profiler.Reset();
    for (auto _ : state) loop.RunFrame();
    Figures& f = g_figures[mode];
    f.frameMedian = profiler.Summarise(Engine::FrameSection::Total).median;
    f.frameP90 = profiler.Summarise(Engine::FrameSection::Total).p90;
    state.counters["frame_median_ms"] = f.frameMedian;
    state.counters["frame_p90_ms"] = f.frameP90;
    state.counters["render_median_ms"] = profiler.Summarise(Engine::FrameSection::Render).median;
    Engine::World::Reset();
}

void Modes(benchmark::internal::Benchmark* b) {
    // 0 instanced, 1 one call per mesh with state kept, 2 one call per mesh setting all its state
    b->ArgName("mode")->Arg(int(Engine::BatchMode::Instanced))->Arg(int(Engine::BatchMode::PerObject));
    b->Arg(int(Engine::BatchMode::Naive));
    b->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(BM_Submit)->Apply(Modes);
BENCHMARK(BM_Render)->Apply(Modes);
BENCHMARK(BM_Frame)->Apply(Modes);

void PrintComparison() {
    if (g_figures.size() < 3) return;
    const Figures& fast = g_figures[Engine::BatchMode::Instanced];
    const Figures& kept = g_figures[Engine::BatchMode::PerObject];
    const Figures& naive = g_figures[Engine::BatchMode::Naive];
    auto ratio = [&](float slow) { return fast.submitMedian > 0.0f ? slow / fast.submitMedian : 0.0f; };
    auto renderRatio = [&](float slow) { return fast.renderMedian > 0.0f ? slow / fast.renderMedian : 0.0f; };
    std::printf("\n%d lit meshes, %d materials, %dx%d (profiler medians, ms)\n", kMeshes, kMaterials, kWidth, kHeight);
    std::printf("                 instanced   per mesh, state kept   per mesh, naive\n");
    std::printf("  draw calls     %9d   %20d   %15d\n", fast.drawCalls, kept.drawCalls, naive.drawCalls);
    std::printf("  submission     %9.2f   %13.2f (%4.1fx)   %8.2f (%4.1fx)\n", double(fast.submitMedian),
                double(kept.submitMedian), double(ratio(kept.submitMedian)), double(naive.submitMedian),
                double(ratio(naive.submitMedian)));
    std::printf("  render         %9.2f   %13.2f (%4.1fx)   %8.2f (%4.1fx)\n", double(fast.renderMedian),
                double(kept.renderMedian), double(renderRatio(kept.renderMedian)), double(naive.renderMedian),
                double(renderRatio(naive.renderMedian)));
    std::printf("  full frame     %9.2f   %20.2f   %15.2f   (budget 16.67)\n", double(fast.frameMedian),
                double(kept.frameMedian), double(naive.frameMedian));
    std::printf("  frame p90      %9.2f   %20.2f   %15.2f\n", double(fast.frameP90), double(kept.frameP90),
                double(naive.frameP90));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    return 0;
}
