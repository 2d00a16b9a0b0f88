// One tween update with N running tweens, beside the floor: a plain loop lerping N floats
// by the same eased progress.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_TweenUpdate_Floats(benchmark::State& state) {
    Engine::Tweens::Reset();
    Engine::World::Reset();
    std::vector<float> values(size_t(state.range(0)), 0.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        // Looping for ever so every one is still running in every measured frame
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + float(i % 7), 1.0f + float(i % 5))
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::Tweens::Update(kFrame, kFrame);  // start-up reads, outside the measurement
    for (auto _ : state) {
        Engine::Tweens::Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Tweens::Reset();
    Engine::World::Reset();
}
BENCHMARK(BM_TweenUpdate_Floats)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdate_TransformMoves(benchmark::State& state) {
    Engine::Tweens::Reset();
    Engine::World::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        Engine::Transform* t = Engine::GameObject::Create("Coin")->GetTransform();
        Engine::DOLocalMove(t, glm::vec3(float(i % 7), 2.0f, 0.0f), 1.0f + float(i % 5))
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::Tweens::Update(kFrame, kFrame);
    for (auto _ : state) {
        Engine::Tweens::Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Tweens::Reset();
    Engine::World::Reset();
}
BENCHMARK(BM_TweenUpdate_TransformMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: the same arithmetic with no handles, callbacks or bookkeeping
void BM_PlainLerpLoop(benchmark::State& state) {
    size_t n = size_t(state.range(0));
    std::vector<float> values(n, 0.0f), from(n, 0.0f), to(n), durations(n), elapsed(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        to[i] = 1.0f + float(i % 7);
        durations[i] = 1.0f + float(i % 5);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            elapsed[i] += kFrame;
            if (elapsed[i] > durations[i]) elapsed[i] -= durations[i];
            float t = Engine::Easing::Evaluate(Engine::Ease::OutQuad, elapsed[i] / durations[i]);
            values[i] = from[i] + (to[i] - from[i]) * t;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLerpLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
