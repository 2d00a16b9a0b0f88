// The bus's lock across threads: the ad SDK's callbacks send events from their own threads
// while the main thread drains, and listeners on the main thread re-enter the bus

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/IEventListener.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {

using BaseEvents::BaseEvent;
using Helpers::EventManager;
using Helpers::IEventListener;

template <uint32_t Id>
struct SeqEvent : BaseEvent {
    static constexpr uint32_t ID = Id;
    SeqEvent(int eventSender, int eventSeq) : sender(eventSender), seq(eventSeq) { id = ID; }
    int sender;
    int seq;
};

using SentEvent = SeqEvent<0x5E17>;
using NestedEvent = SeqEvent<0x4E57>;
using HoldEvent = SeqEvent<0x401D>;

class FunctionListener final : public IEventListener {
public:
    explicit FunctionListener(std::function<void(const BaseEvent&)> onEvent) : m_onEvent(std::move(onEvent)) {}
    void OnEvent(const BaseEvent& baseEvent) override { m_onEvent(baseEvent); }

private:
    std::function<void(const BaseEvent&)> m_onEvent;
};

// Counts listeners running at once on any thread; more than one means the lock let two in
class OverlapProbe {
public:
    void Enter() {
        if (m_inside.fetch_add(1, std::memory_order_relaxed) != 0) m_overlaps.fetch_add(1, std::memory_order_relaxed);
    }
    void Leave() { m_inside.fetch_sub(1, std::memory_order_relaxed); }
    int Overlaps() const { return m_overlaps.load(); }

private:
    std::atomic<int> m_inside{0};
    std::atomic<int> m_overlaps{0};
};

class EventManagerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetClock(&m_clock);
        Engine::Time::Reset();
        EventManager::ResetForTests();
    }

    void TearDown() override {
        EventManager::ResetForTests();
        Engine::Time::SetClock(nullptr);
    }

    // The virtual clock stands still, so the budget is never spent
    static void Drain() { EventManager::Process(1.0f); }

    Engine::VirtualClock m_clock;
};

constexpr auto kHangLimit = std::chrono::seconds(20);

// After a hang: the bus forgets this test's listeners before they go out of scope, so a
// stuck thread that wakes later finds nobody to call
void Abandon(std::thread& thread) {
    EventManager::ResetForTests();
    thread.detach();
}

TEST_F(EventManagerThreadTest, SenderWaitingForTheLockIsWokenByItsRelease) {
    constexpr int kRounds = 200;
    std::vector<int> received;
    FunctionListener onSent([&](const BaseEvent& e) { received.push_back(e.As<SentEvent>().seq); });
    EventManager::AddListener(&onSent, SentEvent::ID);

    // Owned jointly with the sender, which a failed round leaves behind
    struct Rounds {
        std::atomic<int> go{-1};
        std::atomic<int> sending{-1};
        std::atomic<bool> abandon{false};
        std::array<std::promise<void>, kRounds> sent;
    };
    const auto rounds = std::make_shared<Rounds>();
    // Holds the lock on the main thread until the sender is on its way in, so that most rounds
    // the sender is asleep on the lock when this delivery ends
    FunctionListener hold([&rounds](const BaseEvent& e) {
        const int round = e.As<HoldEvent>().seq;
        rounds->go.store(round);
        while (rounds->sending.load() != round) std::this_thread::yield();
        for (int i = 0; i < 200; ++i) std::this_thread::yield();
    });
    EventManager::AddListener(&hold, HoldEvent::ID);

    std::array<std::future<void>, kRounds> sent;
    for (int round = 0; round < kRounds; ++round)
        sent[std::size_t(round)] = rounds->sent[std::size_t(round)].get_future();
    std::thread sender([rounds] {
        for (int round = 0; round < kRounds; ++round) {
            while (rounds->go.load() != round) {
                if (rounds->abandon.load()) return;
                std::this_thread::yield();
            }
            rounds->sending.store(round);
            EventManager::QueueEvent(std::make_unique<SentEvent>(0, round));
            rounds->sent[std::size_t(round)].set_value();
        }
    });

    for (int round = 0; round < kRounds; ++round) {
        EventManager::ProcessEventNow(HoldEvent(0, round));
        // The main thread stays off the bus here: only the release above can wake the sender
        if (sent[std::size_t(round)].wait_for(kHangLimit) != std::future_status::ready) {
            rounds->abandon.store(true);
            Abandon(sender);
            FAIL() << "sender never woken in round " << round;
        }
    }
    sender.join();

    Drain();
    ASSERT_EQ(received.size(), std::size_t(kRounds));
    for (int round = 0; round < kRounds; ++round) EXPECT_EQ(received[std::size_t(round)], round);
}

TEST_F(EventManagerThreadTest, EventsFromOtherThreadsArriveOnceInOrderWhileTheMainThreadReenters) {
    constexpr int kSenders = 4;
    constexpr int kPerSender = 4096;
    OverlapProbe probe;
    std::array<std::vector<int>, kSenders> received;
    int nestedOnMain = 0;
    std::atomic<int> nestedOnSenders{0};

    // Runs on the main thread inside the drain, sending an immediate event every few events,
    // so the lock is re-entered while the senders are waiting for it
    FunctionListener onSent([&](const BaseEvent& e) {
        probe.Enter();
        const auto& sentEvent = e.As<SentEvent>();
        received[std::size_t(sentEvent.sender)].push_back(sentEvent.seq);
        probe.Leave();
        if (sentEvent.seq % 16 == 0) EventManager::ProcessEventNow(NestedEvent(sentEvent.sender, -1));
    });
    FunctionListener onNested([&](const BaseEvent& e) {
        probe.Enter();
        if (e.As<NestedEvent>().seq == -1) {
            ++nestedOnMain;
        } else {
            nestedOnSenders.fetch_add(1, std::memory_order_relaxed);
        }
        probe.Leave();
    });
    EventManager::AddListener(&onSent, SentEvent::ID);
    EventManager::AddListener(&onNested, NestedEvent::ID);

    const auto finished = std::make_shared<std::atomic<int>>(0);
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([s, finished] {
            for (int seq = 0; seq < kPerSender; ++seq) {
                EventManager::QueueEvent(std::make_unique<SentEvent>(s, seq));
                // Delivered on this thread, so it competes with the main thread's drain
                if (seq % 8 == 0) EventManager::ProcessEventNow(NestedEvent(s, seq));
            }
            finished->fetch_add(1);
        });
    }

    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (finished->load() < kSenders && std::chrono::steady_clock::now() < deadline) Drain();
    if (finished->load() < kSenders) {
        for (std::thread& t : senders) Abandon(t);
        FAIL() << "a sender is stuck on the lock";
    }
    for (std::thread& t : senders) t.join();
    // Events queued during the last drain in the loop went to the other queue
    Drain();

    EXPECT_EQ(probe.Overlaps(), 0);
    EXPECT_EQ(nestedOnMain, kSenders * kPerSender / 16);
    EXPECT_EQ(nestedOnSenders.load(), kSenders * kPerSender / 8);
    for (int s = 0; s < kSenders; ++s) {
        const std::vector<int>& got = received[std::size_t(s)];
        ASSERT_EQ(got.size(), std::size_t(kPerSender)) << "sender " << s;
        for (int seq = 0; seq < kPerSender; ++seq) ASSERT_EQ(got[std::size_t(seq)], seq) << "sender " << s;
    }
}

}  // namespace
