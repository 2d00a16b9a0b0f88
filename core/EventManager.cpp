#include "core/EventManager.h"

#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "core/IEventListener.h"
#include "engine/platform/Assert.h"
#include "engine/time/Time.h"

namespace Helpers {
namespace {

using BaseEvents::BaseEvent;
using ListenerList = std::vector<IEventListener*>;

// Id to listener list, by open addressing on a power-of-two table, so the lookups made for
// every event cost a multiply and usually one probe instead of std::unordered_map's division
// and node walk. Lists are never removed, so the table only grows; each list has an
// allocation of its own, so a delivery keeps walking its list while a listener registers
// new ids.
class ListenerMap {
public:
    ListenerList* Find(uint32_t eventId) const {
        if (m_slots.empty()) return nullptr;
        for (std::size_t i = Home(eventId);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (slot.list == nullptr || slot.id == eventId) return slot.list;
        }
    }

    ListenerList& FindOrAdd(uint32_t eventId) {
        if (ListenerList* list = Find(eventId)) return *list;
        if ((m_lists.size() + 1) * 2 > m_slots.size()) Rehash(m_slots.empty() ? 32 : m_slots.size() * 2);
        ListenerList* list = m_lists.emplace_back(std::make_unique<ListenerList>()).get();
        Insert(eventId, list);
        return *list;
    }

    void Clear() {
        m_slots.clear();
        m_lists.clear();
    }

private:
    struct Slot {
        uint32_t id = 0;
        ListenerList* list = nullptr;
    };

    // Fibonacci hashing: game ids are arbitrary, test and tool ids are often consecutive
    std::size_t Home(uint32_t eventId) const {
        return std::size_t((eventId * 0x9E3779B1u) >> m_shift) & (m_slots.size() - 1);
    }

    void Insert(uint32_t eventId, ListenerList* list) {
        std::size_t i = Home(eventId);
        while (m_slots[i].list != nullptr) i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = {eventId, list};
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
        m_shift = 32 - std::countr_zero(capacity);
        for (const Slot& slot : old) {
            if (slot.list != nullptr) Insert(slot.id, slot.list);
        }
    }

    std::vector<Slot> m_slots;
    std::vector<std::unique_ptr<ListenerList>> m_lists;
    int m_shift = 32;
};

// FIFO on a power-of-two ring: a steady stream of events costs no allocation beyond the
// events themselves (std::deque frees and allocates a block every few dozen events)
class EventQueue {
public:
    bool Empty() const { return m_count == 0; }

    void Push(std::unique_ptr<BaseEvent> baseEvent) {
        if (m_count == m_slots.size()) Grow();
        m_slots[(m_head + m_count) & (m_slots.size() - 1)] = std::move(baseEvent);
        ++m_count;
    }

    std::unique_ptr<BaseEvent> PopFront() {
        std::unique_ptr<BaseEvent> front = std::move(m_slots[m_head]);
        m_head = (m_head + 1) & (m_slots.size() - 1);
        --m_count;
        return front;
    }

    void Clear() {
        m_slots.clear();
        m_head = 0;
        m_count = 0;
    }

private:
    void Grow() {
        std::vector<std::unique_ptr<BaseEvent>> slots(m_slots.empty() ? 16 : m_slots.size() * 2);
        for (std::size_t i = 0; i < m_count; ++i) slots[i] = std::move(m_slots[(m_head + i) & (m_slots.size() - 1)]);
        m_slots = std::move(slots);
        m_head = 0;
    }

    std::vector<std::unique_ptr<BaseEvent>> m_slots;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

// One delivery in progress. Deliveries nest (a listener may deliver another event at once),
// so they form a stack through `outer`; RemoveListener moves the cursors of the deliveries
// walking the list it shrinks.
struct Delivery {
    const ListenerList* list;
    std::ptrdiff_t index;
    Delivery* outer;
};

// Re-entrant lock for the bus, which takes it for every event: uncontended it is one
// compare-and-swap to take and one exchange to leave, without std::recursive_mutex's calls
// into pthreads. A thread that finds it held by another (the ad SDK's callbacks queue events
// off the main thread) sleeps on a mutex and condition variable until it is released.
class BusLock {
public:
    void lock() {
        const void* self = ThisThread();
        // Only this thread ever stores its own tag, so a relaxed read of it is exact
        if (m_owner.load(std::memory_order_relaxed) == self) {
            ++m_depth;
            return;
        }
        const void* expected = nullptr;
        if (!m_owner.compare_exchange_strong(expected, self, std::memory_order_acquire, std::memory_order_relaxed)) {
            WaitFor(self);
        }
        m_depth = 1;
    }

    void unlock() {
        if (--m_depth != 0) return;
        // Sequentially consistent, so the release cannot pass the read of the waiter count: a
        // thread that counted itself in after that read sees the lock free on its next try
        m_owner.store(nullptr, std::memory_order_seq_cst);
        if (m_waiters.load(std::memory_order_seq_cst) != 0) Wake();
    }

private:
    static const void* ThisThread() {
        static thread_local const char tag = 0;
        return &tag;
    }

    void WaitFor(const void* self) {
        m_waiters.fetch_add(1, std::memory_order_seq_cst);
        std::unique_lock sleep(m_sleepMutex);
        // Tried under the mutex, so a release that finds a waiter cannot signal between a
        // failed try and the wait
        for (;;) {
            const void* expected = nullptr;
            if (m_owner.compare_exchange_strong(expected, self, std::memory_order_seq_cst, std::memory_order_relaxed))
                break;
            m_released.wait(sleep);
        }
        m_waiters.fetch_sub(1, std::memory_order_relaxed);
    }

    void Wake() {
        { std::lock_guard sleep(m_sleepMutex); }
        m_released.notify_all();
    }

    std::atomic<const void*> m_owner{nullptr};
    // Written by the owner only, handed on with m_owner
    uint32_t m_depth = 0;
    std::atomic<uint32_t> m_waiters{0};
    std::mutex m_sleepMutex;
    std::condition_variable m_released;
};

struct State {
    ListenerMap m_listenerMap;
    std::array<EventQueue, 2> m_eventQueues;
    // Switched by Process before it takes the lock, so it must not tear
    std::atomic<int32_t> m_activeQueueIndex{0};
    BusLock m_lockObj;
    Delivery* m_deliveries = nullptr;
};

inline State& GetState() {
    static State state;
    return state;
}

// Newest registration first, re-reading the list's length after each call, since the
// listener may have added or removed entries
inline void Deliver(State& state, const ListenerList& list, const BaseEvent& baseEvent) {
    Delivery delivery{&list, std::ptrdiff_t(list.size()) - 1, state.m_deliveries};
    state.m_deliveries = &delivery;
    struct PopOnExit {
        State& state;
        ~PopOnExit() { state.m_deliveries = state.m_deliveries->outer; }
    } pop{state};

    for (; delivery.index >= 0; --delivery.index) {
        if (std::size_t(delivery.index) < list.size()) list[std::size_t(delivery.index)]->OnEvent(baseEvent);
    }
}

}  // namespace

void EventManager::AddListener(IEventListener* listener, uint32_t eventId) {
    SW_ASSERT(eventId != 0, "event id 0 is not a valid id");
    SW_ASSERT(listener != nullptr, "listener must not be null");
    State& state = GetState();
    std::lock_guard lock(state.m_lockObj);
    state.m_listenerMap.FindOrAdd(eventId).push_back(listener);
}

void EventManager::RemoveListener(IEventListener* listener, uint32_t eventId) {
    SW_ASSERT(eventId != 0, "event id 0 is not a valid id");
    State& state = GetState();
    std::lock_guard lock(state.m_lockObj);
    ListenerList* found = state.m_listenerMap.Find(eventId);
    SW_ASSERT(found != nullptr, "RemoveListener for an id that was never registered");
    if (found == nullptr) return;

    ListenerList& list = *found;
    for (std::ptrdiff_t i = std::ptrdiff_t(list.size()) - 1; i >= 0; --i) {
        if (list[std::size_t(i)] != listener) continue;
        list.erase(list.begin() + i);
        // Entries above the removed one moved down a slot: a delivery past them must follow,
        // or it would call its current listener again and skip one below
        for (Delivery* d = state.m_deliveries; d != nullptr; d = d->outer) {
            if (d->list == &list && i < d->index) --d->index;
        }
        return;
    }
}

bool EventManager::QueueEvent(std::unique_ptr<BaseEvent> baseEvent) {
    SW_ASSERT(baseEvent != nullptr, "queued event must not be null");
    if (baseEvent == nullptr) return false;
    SW_ASSERT(baseEvent->id != 0, "event id 0 is not a valid id");
    State& state = GetState();
    std::lock_guard lock(state.m_lockObj);
    if (state.m_listenerMap.Find(baseEvent->id) == nullptr) return false;
    state.m_eventQueues[std::size_t(state.m_activeQueueIndex.load(std::memory_order_relaxed))].Push(
        std::move(baseEvent));
    return true;
}

bool EventManager::ProcessEventNow(const BaseEvent& baseEvent) {
    SW_ASSERT(baseEvent.id != 0, "event id 0 is not a valid id");
    State& state = GetState();
    std::lock_guard lock(state.m_lockObj);
    const ListenerList* found = state.m_listenerMap.Find(baseEvent.id);
    if (found == nullptr) return false;
    Deliver(state, *found, baseEvent);
    return true;
}

void EventManager::Process(float maxTime) {
    State& state = GetState();
    // Double: the float clock loses the budget's resolution after a few hours of play
    const double startTime = Engine::Time::RealtimeSinceStartupAsDouble();
    const int32_t drainIndex = state.m_activeQueueIndex.load(std::memory_order_relaxed);
    state.m_activeQueueIndex.store(drainIndex == 0 ? 1 : 0, std::memory_order_relaxed);

    std::lock_guard lock(state.m_lockObj);
    EventQueue& queue = state.m_eventQueues[std::size_t(drainIndex)];
    while (!queue.Empty()) {
        // Out of the queue before delivery: if a listener throws, this event is lost and the
        // rest stays queued
        const std::unique_ptr<BaseEvent> baseEvent = queue.PopFront();
        const ListenerList* found = state.m_listenerMap.Find(baseEvent->id);
        if (found == nullptr) continue;
        Deliver(state, *found, *baseEvent);
        if (Engine::Time::RealtimeSinceStartupAsDouble() - startTime > double(maxTime)) break;
    }
}

void EventManager::ResetForTests() {
    State& state = GetState();
    std::lock_guard lock(state.m_lockObj);
    SW_ASSERT(state.m_deliveries == nullptr, "ResetForTests called during a delivery");
    state.m_listenerMap.Clear();
    for (EventQueue& queue : state.m_eventQueues) queue.Clear();
    state.m_activeQueueIndex.store(0);
}

}  // namespace Helpers
