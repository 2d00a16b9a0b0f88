#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {

namespace Detail {
struct RoutineRecord;
struct TaskStateBase;
}  // namespace Detail

// What a routine waits for between two of its steps
struct NextFrame {};
// Game seconds: stretched by the time scale
struct WaitForSeconds {
    float seconds;
};
// Real seconds: unaffected by the time scale
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// A routine: a coroutine a behaviour runs over several frames. It runs at once up to its
// first wait, then resumes after the Update pass of the frame its wait ends in. It stops
// when it returns, when its owner stops it, when the owner's object is deactivated, or when
// the owner is destroyed. Disabling the owner alone does not stop it.
//
//     Routine Boot() {
//         co_await WaitForSecondsRealtime{1.0f};
//         co_await LoadLevel();        // another routine, run to its end
//         co_await someTask;           // an asynchronous task, until it finishes
//     }
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(m_handle); }

    // Awaiting a routine from another routine runs it as a step of the awaiting one
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

    struct promise_type {
        Detail::RoutineRecord* record = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle finished) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // The waits; each suspends the routine until the scheduler sees it is over
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(WaitWhile wait);
        Routine&& await_transform(Routine&& child) { return std::move(child); }
        // Anything else awaitable (tasks) is waited for by polling its completion
        template <class Awaitable>
        requires requires(Awaitable& a) { a.StateForRoutine(); }
        Awaitable&& await_transform(Awaitable&& awaitable) {
            WaitForTask(awaitable.StateForRoutine());
            return std::forward<Awaitable>(awaitable);
        }
        void WaitForTask(std::shared_ptr<Detail::TaskStateBase> state);
    };

private:
    friend class Routines;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle Release() { return std::exchange(m_handle, {}); }

    Handle m_handle;
};

// Names a started routine; empty once it has stopped
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Routines;
    RoutineHandle(uint64_t id) : m_id(id) {}
    uint64_t m_id = 0;
};

class Routines {
public:
    // Runs the routine up to its first wait. An owner whose object is inactive cannot start
    // routines: a warning, and an empty handle
    static RoutineHandle Start(Behaviour* owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(Behaviour* owner);

    // The frame loop calls this once per frame, after the Update pass
    static void Tick();
    static size_t RunningCount();
    // Stops everything without running any more of it
    static void Reset();
};

// The familiar spellings, for game code
inline RoutineHandle StartCoroutine(Behaviour* owner, Routine routine) {
    return Routines::Start(owner, std::move(routine));
}
inline void StopCoroutine(const RoutineHandle& handle) { Routines::Stop(handle); }
inline void StopAllCoroutines(Behaviour* owner) { Routines::StopAll(owner); }

}  // namespace Engine
