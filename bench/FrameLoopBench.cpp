// A frame of the otherwise empty loop with N behaviours that each have a per-frame
// callback, beside the floor: the same N virtual calls through a plain vector.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/time/Time.h"

namespace {

int g_sink = 0;

class Ticker : public Engine::Behaviour {
protected:
    void Update() override { ++g_sink; }
};

// Behaviours that override nothing cost nothing per frame
class Idle : public Engine::Behaviour {};

void BM_EmptyLoopFrame(benchmark::State& state) {
    Engine::World::Reset();
    Engine::Time::Reset();
    Engine::FrameLoop loop;
    for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    for (int i = 0; i < state.range(1); ++i) Engine::GameObject::Create("idle")->AddComponent<Idle>();
    loop.RunFrame();  // Start runs once, outside the measurement
    for (auto _ : state) loop.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::World::Reset();
}
BENCHMARK(BM_EmptyLoopFrame)->Args({1000, 0})->Args({1000, 1000})->Args({10000, 0})->Unit(benchmark::kMicrosecond);

struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() { ++g_sink; }
};

void BM_PlainVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> items;
    for (int i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<PlainUpdatable>());
    for (auto _ : state) {
        for (auto& item : items) {
            PlainUpdatable* p = item.get();
            benchmark::DoNotOptimize(p);  // keeps the call virtual, as the engine's is
            p->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualCalls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
