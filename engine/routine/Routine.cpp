#include "engine/routine/Routine.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/routine/Task.h"
#include "engine/time/Time.h"

namespace Engine {

namespace Detail {

enum class WaitKind { None, Frame, GameTime, RealTime, Until, While, Task };

struct RoutineRecord {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    ObjectId ownerId;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, the one that waits
    WaitKind wait = WaitKind::None;
    uint64_t waitFrame = 0;
    double deadline = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<TaskStateBase> task;
    bool running = false;
    bool stopped = false;
};

}  // namespace Detail

namespace {

using Detail::RoutineRecord;
using Detail::WaitKind;

struct SchedulerState {
    std::vector<std::unique_ptr<RoutineRecord>> records;  // in start order
    std::unordered_map<uint64_t, RoutineRecord*> byId;
    uint64_t nextId = 1;
    int ticking = 0;
};

SchedulerState& State() {
    static SchedulerState* state = new SchedulerState;
    return *state;
}

void SetWait(RoutineRecord* record, WaitKind kind) {
    record->wait = kind;
    record->waitFrame = Time::FrameCount();
    record->condition = nullptr;
    record->task.reset();
}

bool WaitIsOver(RoutineRecord& r) {
    bool laterFrame = Time::FrameCount() > r.waitFrame;
    switch (r.wait) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return laterFrame;
        case WaitKind::GameTime: return laterFrame && Time::GameTime() >= r.deadline;
        case WaitKind::RealTime: return laterFrame && Time::RealtimeSinceStartupAsDouble() >= r.deadline;
        case WaitKind::Until: return laterFrame && r.condition();
        case WaitKind::While: return laterFrame && !r.condition();
        case WaitKind::Task: return r.task->IsDone();
    }
    return true;
}

void DestroyFrames(RoutineRecord& r) {
    // The root frame holds every nested routine it awaits, so this frees the whole chain
    if (r.root) r.root.destroy();
    r.root = {};
    r.leaf = {};
}

void Resume(RoutineRecord& r) {
    r.running = true;
    r.wait = WaitKind::None;
    r.leaf.resume();
    r.running = false;
    if (r.root.done()) {
        if (r.root.promise().exception) {
            try {
                std::rethrow_exception(r.root.promise().exception);
            } catch (const std::exception& e) {
                std::string owner = r.owner && Detail::ResolveObject(r.ownerId) ? r.owner->Name() : "?";
                Log::Error("ROUTINE", "Exception in a routine of \"" + owner + "\": " + e.what());
            } catch (...) {
                Log::Error("ROUTINE", "Unknown exception in a routine");
            }
        }
        r.stopped = true;
    }
    if (r.stopped) DestroyFrames(r);
}

void Sweep() {
    SchedulerState& s = State();
    std::erase_if(s.records, [&s](const std::unique_ptr<RoutineRecord>& r) {
        if (!r->stopped || r->running) return false;
        s.byId.erase(r->id);
        return true;
    });
}

void StopRecord(RoutineRecord& r) {
    if (r.stopped) return;
    r.stopped = true;
    // A routine that stops itself is freed once it has suspended
    if (!r.running) DestroyFrames(r);
}

void OnOwnerStopped(Behaviour& owner) { Routines::StopAll(&owner); }

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = m_handle.promise();
    child.parent = parent;
    child.record = parent.promise().record;
    if (child.record) child.record->leaf = m_handle;
    return m_handle;
}

void Routine::await_resume() {
    if (m_handle && m_handle.promise().exception) std::rethrow_exception(m_handle.promise().exception);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.parent) {
        if (p.record) p.record->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    SetWait(record, WaitKind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    SetWait(record, WaitKind::GameTime);
    record->deadline = Time::GameTime() + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    SetWait(record, WaitKind::RealTime);
    record->deadline = Time::RealtimeSinceStartupAsDouble() + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    SetWait(record, WaitKind::Until);
    record->condition = std::move(wait.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
    SetWait(record, WaitKind::While);
    record->condition = std::move(wait.condition);
    return {};
}

void Routine::promise_type::WaitForTask(std::shared_ptr<Detail::TaskStateBase> state) {
    if (!state || state->IsDone()) return;
    SetWait(record, WaitKind::Task);
    record->task = std::move(state);
}

bool RoutineHandle::IsRunning() const {
    auto& byId = State().byId;
    auto it = byId.find(m_id);
    return it != byId.end() && !it->second->stopped;
}

RoutineHandle Routines::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner || !owner->GetGameObject() || !owner->GetGameObject()->ActiveInHierarchy() || owner->IsDestroying()) {
        std::string name = owner && owner->GetGameObject() ? owner->Name() : "?";
        Log::Warning("ROUTINE", "Coroutine couldn't be started because the game object \"" + name + "\" is inactive");
        return {};
    }
    SchedulerState& s = State();
    World::SetRoutineStopHandler(&OnOwnerStopped);
    owner->SetHasRoutines(true);

    auto record = std::make_unique<RoutineRecord>();
    RoutineRecord* r = record.get();
    r->id = s.nextId++;
    r->owner = owner;
    r->ownerId = owner->Id();
    r->root = routine.Release();
    r->leaf = r->root;
    r->root.promise().record = r;
    s.byId[r->id] = r;
    s.records.push_back(std::move(record));

    Resume(*r);
    RoutineHandle handle(r->id);
    if (r->stopped && s.ticking == 0) Sweep();
    return handle;
}

void Routines::Stop(const RoutineHandle& handle) {
    auto& byId = State().byId;
    auto it = byId.find(handle.m_id);
    if (it == byId.end()) return;
    StopRecord(*it->second);
    if (State().ticking == 0) Sweep();
}

void Routines::StopAll(Behaviour* owner) {
    SchedulerState& s = State();
    for (auto& r : s.records)
        if (r->owner == owner) StopRecord(*r);
    if (owner) owner->SetHasRoutines(false);
    if (s.ticking == 0) Sweep();
}

void Routines::Tick() {
    SchedulerState& s = State();
    ++s.ticking;
    // Routines started during the tick wait for the next one
    const size_t count = s.records.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *s.records[i];
        if (r.stopped || r.running) continue;
        bool over = false;
        try {
            over = WaitIsOver(r);
        } catch (const std::exception& e) {
            Log::Error("ROUTINE", std::string("Exception in a routine's wait condition: ") + e.what());
            StopRecord(r);
            continue;
        }
        if (over) Resume(r);
    }
    if (--s.ticking == 0) Sweep();
}

size_t Routines::RunningCount() {
    size_t n = 0;
    for (auto& r : State().records) n += !r->stopped;
    return n;
}

void Routines::Reset() {
    SchedulerState& s = State();
    for (auto& r : s.records) {
        r->stopped = true;
        if (!r->running) DestroyFrames(*r);
    }
    s.records.clear();
    s.byId.clear();
}

}  // namespace Engine
