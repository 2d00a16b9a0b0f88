#include "core/EventManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/IEventListener.h"
#include "engine/platform/Assert.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {

using BaseEvents::BaseEvent;
using Helpers::EventManager;
using Helpers::IEventListener;

struct TaggedEvent : BaseEvent {
    int tag = 0;
};

template <uint32_t Id>
struct TestEvent : TaggedEvent {
    static constexpr uint32_t ID = Id;
    explicit TestEvent(int eventTag = 0) {
        id = ID;
        tag = eventTag;
    }
};

using EventA = TestEvent<0xA1>;
using EventB = TestEvent<0xB2>;
using EventC = TestEvent<0xC3>;

// Writes "name:tag" to a shared log, then runs its action
class RecordingListener : public IEventListener {
public:
    RecordingListener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    void OnEvent(const BaseEvent& baseEvent) override {
        m_log.push_back(m_name + ":" + std::to_string(static_cast<const TaggedEvent&>(baseEvent).tag));
        if (action) action(baseEvent);
    }

    std::function<void(const BaseEvent&)> action;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Moves one second on every read, so the drain's budget counts clock reads
class TickingClock final : public Engine::IClock {
public:
    double Now() const override { return m_now++; }

private:
    mutable double m_now = 0.0;
};

class EventManagerTest : public ::testing::Test {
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

    RecordingListener& Make(const std::string& name) {
        return *m_listeners.emplace_back(std::make_unique<RecordingListener>(name, m_log));
    }

    // The virtual clock only moves when told, so this budget is never spent
    static void Drain() { EventManager::Process(1.0f); }

    std::vector<std::string> TakeLog() { return std::exchange(m_log, {}); }

    Engine::VirtualClock m_clock;
    std::vector<std::string> m_log;
    std::vector<std::unique_ptr<RecordingListener>> m_listeners;
};

using Log = std::vector<std::string>;

TEST_F(EventManagerTest, DeliversNewestRegistrationFirstQueuedOrImmediate) {
    for (const char* name : {"first", "second", "third"}) EventManager::AddListener(&Make(name), EventA::ID);

    EXPECT_TRUE(EventManager::ProcessEventNow(EventA(1)));
    EXPECT_EQ(TakeLog(), (Log{"third:1", "second:1", "first:1"}));

    EXPECT_TRUE(EventManager::QueueEvent(std::make_unique<EventA>(2)));
    EXPECT_TRUE(EventManager::QueueEvent(std::make_unique<EventA>(3)));
    EXPECT_TRUE(m_log.empty());
    Drain();
    EXPECT_EQ(TakeLog(), (Log{"third:2", "second:2", "first:2", "third:3", "second:3", "first:3"}));
}

struct RemovalCase {
    const char* name;
    int remover;               // index into l0, l1, l2 (l2 is called first)
    std::vector<int> removed;  // removed by the remover while it runs
    Log firstEvent;
    Log secondEvent;

    friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class EventManagerRemovalTest : public EventManagerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(EventManagerRemovalTest, RemovalDuringDeliveryCallsEachRemainingListenerOnce) {
    const RemovalCase& c = GetParam();
    RecordingListener* listeners[] = {&Make("l0"), &Make("l1"), &Make("l2")};
    for (RecordingListener* l : listeners) EventManager::AddListener(l, EventA::ID);
    listeners[c.remover]->action = [&](const BaseEvent&) {
        for (int r : c.removed) EventManager::RemoveListener(listeners[r], EventA::ID);
        listeners[c.remover]->action = nullptr;
    };

    EventManager::ProcessEventNow(EventA(1));
    EXPECT_EQ(TakeLog(), c.firstEvent);
    EventManager::ProcessEventNow(EventA(2));
    EXPECT_EQ(TakeLog(), c.secondEvent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventManagerRemovalTest,
    ::testing::Values(RemovalCase{"MiddleRemovesItself", 1, {1}, {"l2:1", "l1:1", "l0:1"}, {"l2:2", "l0:2"}},
                      RemovalCase{"NewestRemovesItself", 2, {2}, {"l2:1", "l1:1", "l0:1"}, {"l1:2", "l0:2"}},
                      RemovalCase{"OldestRemovesItself", 0, {0}, {"l2:1", "l1:1", "l0:1"}, {"l2:2", "l1:2"}},
                      RemovalCase{"RemovesOneAlreadyCalled", 1, {2}, {"l2:1", "l1:1", "l0:1"}, {"l1:2", "l0:2"}},
                      RemovalCase{"RemovesOneNotYetCalled", 2, {0}, {"l2:1", "l1:1"}, {"l2:2", "l1:2"}},
                      RemovalCase{"RemovesAllOthers", 2, {0, 1}, {"l2:1"}, {"l2:2"}},
                      RemovalCase{"RemovesEveryoneWithItself", 1, {0, 1, 2}, {"l2:1", "l1:1"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventManagerTest, ListenerAddedTwiceGetsEventTwiceAndOneRemovalTakesTheLaterEntry) {
    RecordingListener& twice = Make("twice");
    EventManager::AddListener(&twice, EventA::ID);
    EventManager::AddListener(&Make("other"), EventA::ID);
    EventManager::AddListener(&twice, EventA::ID);

    EventManager::ProcessEventNow(EventA(1));
    EXPECT_EQ(TakeLog(), (Log{"twice:1", "other:1", "twice:1"}));

    EventManager::RemoveListener(&twice, EventA::ID);
    EventManager::ProcessEventNow(EventA(2));
    EXPECT_EQ(TakeLog(), (Log{"other:2", "twice:2"}));

    // A listener that is not in an existing list is ignored
    EventManager::RemoveListener(&Make("stranger"), EventA::ID);
    EventManager::ProcessEventNow(EventA(3));
    EXPECT_EQ(TakeLog(), (Log{"other:3", "twice:3"}));
}

TEST_F(EventManagerTest, EventQueuedDuringDrainWaitsForTheNextDrain) {
    RecordingListener& onA = Make("a");
    onA.action = [](const BaseEvent& e) {
        EventManager::QueueEvent(std::make_unique<EventB>(static_cast<const TaggedEvent&>(e).tag + 10));
    };
    EventManager::AddListener(&onA, EventA::ID);
    EventManager::AddListener(&Make("b"), EventB::ID);

    EventManager::QueueEvent(std::make_unique<EventA>(1));
    Drain();
    EXPECT_EQ(TakeLog(), (Log{"a:1"}));
    Drain();
    EXPECT_EQ(TakeLog(), (Log{"b:11"}));
    Drain();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventManagerTest, EventsLeftByTheBudgetComeTwoDrainsLaterAheadOfLaterOnes) {
    RecordingListener& slow = Make("l");
    slow.action = [this](const BaseEvent& e) {
        if (static_cast<const TaggedEvent&>(e).tag == 1) m_clock.Advance(0.01);
    };
    EventManager::AddListener(&slow, EventA::ID);
    const float budget = 1.0f / 180.0f;

    for (int tag : {1, 2, 3}) EventManager::QueueEvent(std::make_unique<EventA>(tag));
    EventManager::Process(budget);
    EXPECT_EQ(TakeLog(), (Log{"l:1"}));

    EventManager::QueueEvent(std::make_unique<EventA>(4));
    EventManager::Process(budget);
    EXPECT_EQ(TakeLog(), (Log{"l:4"}));

    EventManager::QueueEvent(std::make_unique<EventA>(5));
    EventManager::Process(budget);
    EXPECT_EQ(TakeLog(), (Log{"l:2", "l:3", "l:5"}));
}

TEST_F(EventManagerTest, UnregisteredIdIsDroppedAndNotDelivered) {
    EventManager::AddListener(&Make("a"), EventA::ID);

    EXPECT_FALSE(EventManager::QueueEvent(std::make_unique<EventB>(1)));
    EXPECT_FALSE(EventManager::ProcessEventNow(EventB(2)));

    // Registering afterwards does not bring the dropped event back
    EventManager::AddListener(&Make("b"), EventB::ID);
    Drain();
    Drain();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventManagerTest, IdWhoseListenersWereAllRemovedStillQueuesAndReachesNobody) {
    RecordingListener& gone = Make("gone");
    EventManager::AddListener(&gone, EventA::ID);
    EventManager::RemoveListener(&gone, EventA::ID);

    EXPECT_TRUE(EventManager::QueueEvent(std::make_unique<EventA>(1)));
    EXPECT_TRUE(EventManager::ProcessEventNow(EventA(2)));
    Drain();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventManagerTest, EventsWithoutListenerListDoNotCountAgainstTheBudget) {
    TickingClock clock;
    Engine::Time::SetClock(&clock);
    EventManager::AddListener(&Make("a"), EventA::ID);

    // The id is a public field, so a sender holding on to its event can still change it after
    // queuing; the drain must look the id up again
    auto queueOrphan = [] {
        auto e = std::make_unique<EventA>(0);
        BaseEvent* raw = e.get();
        EventManager::QueueEvent(std::move(e));
        raw->id = 0xDEAD;
    };
    queueOrphan();
    EventManager::QueueEvent(std::make_unique<EventA>(1));
    queueOrphan();
    queueOrphan();
    EventManager::QueueEvent(std::make_unique<EventA>(2));
    EventManager::QueueEvent(std::make_unique<EventA>(3));

    // One second per clock read: the start and the first delivered event fit in 1.5 s, the
    // second delivered event does not
    EventManager::Process(1.5f);
    EXPECT_EQ(TakeLog(), (Log{"a:1", "a:2"}));
    EventManager::Process(1.5f);
    EventManager::Process(1.5f);
    EXPECT_EQ(TakeLog(), (Log{"a:3"}));
    Engine::Time::SetClock(&m_clock);
}

TEST_F(EventManagerTest, ListenerMayCallEveryOperationDuringDelivery) {
    RecordingListener& older = Make("older");
    RecordingListener& busy = Make("busy");
    RecordingListener& late = Make("late");
    EventManager::AddListener(&older, EventA::ID);
    EventManager::AddListener(&busy, EventA::ID);
    EventManager::AddListener(&Make("b"), EventB::ID);
    EventManager::AddListener(&Make("c"), EventC::ID);
    busy.action = [&](const BaseEvent&) {
        EventManager::QueueEvent(std::make_unique<EventB>(7));
        EventManager::ProcessEventNow(EventC(8));
        EventManager::AddListener(&late, EventA::ID);
        // Enough new ids to make the map rehash under the walk in progress
        for (uint32_t extra = 0x1000; extra < 0x1100; ++extra) EventManager::AddListener(&late, extra);
        EventManager::RemoveListener(&older, EventA::ID);
        busy.action = nullptr;
    };

    EventManager::QueueEvent(std::make_unique<EventA>(1));
    Drain();
    EXPECT_EQ(TakeLog(), (Log{"busy:1", "c:8"}));
    Drain();
    EXPECT_EQ(TakeLog(), (Log{"b:7"}));
    EventManager::ProcessEventNow(EventA(2));
    EXPECT_EQ(TakeLog(), (Log{"late:2", "busy:2"}));
}

TEST_F(EventManagerTest, NestedImmediateDeliveryOfTheSameIdKeepsBothWalksStraight) {
    RecordingListener& l0 = Make("l0");
    RecordingListener& l1 = Make("l1");
    RecordingListener& l2 = Make("l2");
    for (RecordingListener* l : {&l0, &l1, &l2}) EventManager::AddListener(l, EventA::ID);
    l2.action = [&](const BaseEvent& e) {
        if (static_cast<const TaggedEvent&>(e).tag == 1) EventManager::ProcessEventNow(EventA(2));
    };
    // Runs inside the inner delivery and shrinks the list both walks are on
    l1.action = [&](const BaseEvent& e) {
        if (static_cast<const TaggedEvent&>(e).tag == 2) EventManager::RemoveListener(&l0, EventA::ID);
    };

    EventManager::ProcessEventNow(EventA(1));
    EXPECT_EQ(TakeLog(), (Log{"l2:1", "l2:2", "l1:2", "l1:1"}));
}

// Runs `operation` on another thread: it only finishes if the bus's lock is free
bool RunsOnAnotherThread(std::function<void()> operation) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&operation, done = std::move(done)]() mutable {
        operation();
        done.set_value();
    });
    if (finished.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        worker.detach();
        return false;
    }
    worker.join();
    return true;
}

TEST_F(EventManagerTest, ThrowingListenerReleasesTheLockAndTheRestOfTheQueueSurvives) {
    RecordingListener& quiet = Make("quiet");
    RecordingListener& thrower = Make("thrower");
    EventManager::AddListener(&quiet, EventA::ID);
    EventManager::AddListener(&thrower, EventA::ID);
    thrower.action = [](const BaseEvent& e) {
        if (static_cast<const TaggedEvent&>(e).tag == 1) throw std::runtime_error("listener failed");
    };
    for (int tag : {1, 2, 3}) EventManager::QueueEvent(std::make_unique<EventA>(tag));

    EXPECT_THROW(Drain(), std::runtime_error);
    EXPECT_EQ(TakeLog(), (Log{"thrower:1"}));
    EXPECT_TRUE(RunsOnAnotherThread([] { EventManager::QueueEvent(std::make_unique<EventA>(4)); }));

    // The drained queue becomes active again on the drain after next
    Drain();
    EXPECT_EQ(TakeLog(), (Log{"thrower:4", "quiet:4"}));
    Drain();
    EXPECT_EQ(TakeLog(), (Log{"thrower:2", "quiet:2", "thrower:3", "quiet:3"}));

    EXPECT_THROW(EventManager::ProcessEventNow(EventA(1)), std::runtime_error);
    EXPECT_TRUE(RunsOnAnotherThread([this] { EventManager::AddListener(&Make("late"), EventA::ID); }));
    TakeLog();
    EventManager::ProcessEventNow(EventA(5));
    EXPECT_EQ(TakeLog(), (Log{"late:5", "thrower:5", "quiet:5"}));
}

TEST_F(EventManagerTest, PreconditionsAreAsserted) {
    RecordingListener& l = Make("l");
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"AddListener id 0", [&] { EventManager::AddListener(&l, 0); }},
        {"RemoveListener id 0", [&] { EventManager::RemoveListener(&l, 0); }},
        {"QueueEvent id 0", [] { EventManager::QueueEvent(std::make_unique<TestEvent<0>>()); }},
        {"ProcessEventNow id 0", [] { EventManager::ProcessEventNow(TestEvent<0>()); }},
        {"RemoveListener of a never registered id", [&] { EventManager::RemoveListener(&l, 0xF00D); }},
        {"As with another id",
         [] {
             EventB relabelled;
             relabelled.id = EventA::ID;
             (void)relabelled.As<EventB>();
         }},
    };
    for (const Case& c : cases) {
        EventManager::ResetForTests();
        Engine::AssertRecorder asserts;
        c.call();
        EXPECT_GE(asserts.Count(), 1) << c.name;
    }
}

TEST_F(EventManagerTest, ResetForgetsRegistrationsAndQueuedEvents) {
    EventManager::AddListener(&Make("a"), EventA::ID);
    EventManager::QueueEvent(std::make_unique<EventA>(1));
    EventManager::Process(1.0f);
    EventManager::QueueEvent(std::make_unique<EventA>(2));

    EventManager::ResetForTests();
    EXPECT_FALSE(EventManager::ProcessEventNow(EventA(3)));
    EventManager::AddListener(&Make("b"), EventA::ID);
    EventManager::QueueEvent(std::make_unique<EventA>(4));
    Drain();
    EXPECT_EQ(TakeLog(), (Log{"a:1", "b:4"}));
}

}  // namespace
