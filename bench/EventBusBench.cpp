// Deliveries through the event bus beside a plain std::function signal doing the same
// deliveries, with every heap allocation counted, so both the per-delivery cost and the
// "nothing allocated but the event itself" goal show in one run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "core/events/AdEvents.h"
#include "core/events/LevelEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/UIWindowStateEvent.h"
#include "engine/time/Time.h"

namespace {

std::size_t g_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// GCC takes the malloc inside the replaced operator new for a mismatch with free here
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace BaseEvents;
using Helpers::EventManager;
using Helpers::IEventListener;

// Events per benchmark iteration: a busy frame's worth
constexpr int kBatch = 64;

struct BenchEvent : BaseEvent {
    static constexpr uint32_t ID = 0x0BE7C0DE;
    BenchEvent() { id = ID; }
    int payload = 1;
};

class CountingListener final : public IEventListener {
public:
    void OnEvent(const BaseEvent& baseEvent) override { m_sum += baseEvent.id; }
    uint64_t m_sum = 0;
};

using Signal = std::vector<std::function<void(const BaseEvent&)>>;

// Every id the game registers, so the lookups probe a table filled as in play
constexpr uint32_t kGameIds[] = {
    LevelCompletedEvent::ID,
    LevelFailedEvent::ID,
    LoadingLevelEvent::ID,
    WinScreenContinueEvent::ID,
    LoseScreenRetryEvent::ID,
    AddCurrencyEvent::ID,
    SkinUnlockedEvent::ID,
    SkinEquippedEvent::ID,
    MessageBoxEvent::ID,
    UIMessageBoxClickedEvent::ID,
    UIWindowStateEvent::ID,
    Event_ReviewPrompt::ID,
    AppLovinStartShowAdEvent::ID,
    AppLovinRewardedAdShownEvent::ID,
    AppLovinUnrewardedAdShownEvent::ID,
    AppLovinClosedAdEvent::ID,
    AppLovinInfoEvent::ID,
    AppLovinErrorEvent::ID,
    AppLovinBannerAdEvent::ID,
};

struct BusFixture {
    explicit BusFixture(int listenerCount) : listeners(std::size_t(listenerCount)) {
        EventManager::ResetForTests();
        for (uint32_t other : kGameIds) EventManager::AddListener(&idle, other);
        for (CountingListener& l : listeners) EventManager::AddListener(&l, BenchEvent::ID);
    }
    ~BusFixture() { EventManager::ResetForTests(); }

    uint64_t Sum() const {
        uint64_t sum = 0;
        for (const CountingListener& l : listeners) sum += l.m_sum;
        return sum;
    }

    CountingListener idle;
    std::vector<CountingListener> listeners;
};

void Report(benchmark::State& state, std::size_t allocations) {
    const double deliveries = double(state.iterations()) * kBatch * double(state.range(0));
    const double events = double(state.iterations()) * kBatch;
    state.SetItemsProcessed(int64_t(deliveries));
    state.counters["allocs/delivery"] = double(allocations) / deliveries;
    state.counters["allocs/event"] = double(allocations) / events;
}

void BM_BusQueued(benchmark::State& state) {
    BusFixture bus(int(state.range(0)));
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) EventManager::QueueEvent(std::make_unique<BenchEvent>());
        EventManager::Process(1.0f);
    }
    Report(state, g_allocations - before);
    benchmark::DoNotOptimize(bus.Sum());
}

void BM_BusImmediate(benchmark::State& state) {
    BusFixture bus(int(state.range(0)));
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            const BenchEvent e;
            EventManager::ProcessEventNow(e);
        }
    }
    Report(state, g_allocations - before);
    benchmark::DoNotOptimize(bus.Sum());
}

// The peer: no lock, no lookup, no queue, an event on the stack
void BM_Signal(benchmark::State& state) {
    std::vector<uint64_t> sums(std::size_t(state.range(0)));
    Signal signal;
    for (uint64_t& sum : sums) signal.emplace_back([&sum](const BaseEvent& e) { sum += e.id; });
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            const BenchEvent e;
            for (const auto& slot : signal) slot(e);
        }
        benchmark::ClobberMemory();
    }
    Report(state, g_allocations - before);
    benchmark::DoNotOptimize(sums.data());
}

// The peer again with each event made on the heap as queued events are, to show how much
// of the queued path's cost is the event itself
void BM_SignalHeapEvent(benchmark::State& state) {
    std::vector<uint64_t> sums(std::size_t(state.range(0)));
    Signal signal;
    for (uint64_t& sum : sums) signal.emplace_back([&sum](const BaseEvent& e) { sum += e.id; });
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            const std::unique_ptr<BaseEvent> e = std::make_unique<BenchEvent>();
            benchmark::DoNotOptimize(e.get());
            for (const auto& slot : signal) slot(*e);
        }
        benchmark::ClobberMemory();
    }
    Report(state, g_allocations - before);
    benchmark::DoNotOptimize(sums.data());
}

// The heap-event peer reading the real-time clock after each event, as a drain under a time
// budget must: what is left between this and BM_BusQueued is the bus's own queue, lookup
// and lock
void BM_SignalHeapEventTimed(benchmark::State& state) {
    std::vector<uint64_t> sums(std::size_t(state.range(0)));
    Signal signal;
    for (uint64_t& sum : sums) signal.emplace_back([&sum](const BaseEvent& e) { sum += e.id; });
    const double budget = 1.0;
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        const double startTime = Engine::Time::RealtimeSinceStartupAsDouble();
        for (int i = 0; i < kBatch; ++i) {
            const std::unique_ptr<BaseEvent> e = std::make_unique<BenchEvent>();
            benchmark::DoNotOptimize(e.get());
            for (const auto& slot : signal) slot(*e);
            if (Engine::Time::RealtimeSinceStartupAsDouble() - startTime > budget) break;
        }
        benchmark::ClobberMemory();
    }
    Report(state, g_allocations - before);
    benchmark::DoNotOptimize(sums.data());
}

BENCHMARK(BM_BusQueued)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_BusImmediate)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Signal)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_SignalHeapEvent)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_SignalHeapEventTimed)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
