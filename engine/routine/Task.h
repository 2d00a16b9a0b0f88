#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"

namespace Engine {

namespace Detail {

// Completion shared by a task, its producer and whoever awaits it. May be completed from
// any thread; continuations always run on the main thread, by the next drain.
struct TaskStateBase {
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::exception_ptr exception;
    std::vector<std::function<void()>> continuations;

    bool IsDone() const { return done.load(std::memory_order_acquire); }

    // The caller has stored the result under the mutex
    void CompleteLocked(std::unique_lock<std::mutex>& lock) {
        done.store(true, std::memory_order_release);
        auto pending = std::move(continuations);
        continuations.clear();
        lock.unlock();
        for (auto& continuation : pending) MainThread::Post(std::move(continuation));
    }

    void OnCompleted(std::function<void()> continuation) {
        std::unique_lock lock(mutex);
        if (done.load(std::memory_order_acquire)) {
            lock.unlock();
            MainThread::Post(std::move(continuation));
            return;
        }
        continuations.push_back(std::move(continuation));
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

}  // namespace Detail

// The result of asynchronous work: a value or a failure, some time later. A function that
// returns Task<T> may co_await other tasks; it starts at once, and every resumption after
// an await happens on the main thread. Routines can co_await tasks too.
template <class T = void>
class Task {
public:
    using State = Detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    bool Valid() const { return bool(m_state); }
    bool IsCompleted() const { return m_state && m_state->IsDone(); }
    bool IsFaulted() const {
        if (!IsCompleted()) return false;
        std::lock_guard lock(m_state->mutex);
        return bool(m_state->exception);
    }
    // Rethrows the failure; a task that has not finished is a programming error
    decltype(auto) Result() const {
        if (!IsCompleted()) throw std::logic_error("Task result read before the task finished");
        std::lock_guard lock(m_state->mutex);
        if (m_state->exception) std::rethrow_exception(m_state->exception);
        if constexpr (!std::is_void_v<T>) return T(*m_state->value);
    }
    // Runs on the main thread once the task has finished
    void OnCompleted(std::function<void()> continuation) const { m_state->OnCompleted(std::move(continuation)); }

    bool await_ready() const noexcept { return !m_state || m_state->IsDone(); }
    // A routine is resumed by its scheduler, which polls the task
    void await_suspend(std::coroutine_handle<Routine::promise_type>) const noexcept {}
    void await_suspend(std::coroutine_handle<> awaiting) const {
        m_state->OnCompleted([awaiting] { awaiting.resume(); });
    }
    decltype(auto) await_resume() const {
        if (!m_state) throw std::logic_error("awaited an empty task");
        return Result();
    }
    std::shared_ptr<Detail::TaskStateBase> StateForRoutine() const { return m_state; }

    static Task FromException(std::exception_ptr exception) {
        auto state = std::make_shared<State>();
        std::unique_lock lock(state->mutex);
        state->exception = std::move(exception);
        state->CompleteLocked(lock);
        return Task(state);
    }

    struct promise_type;

private:
    std::shared_ptr<State> m_state;
};

namespace Detail {

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    Task<T> get_return_object() { return Task<T>(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        std::unique_lock lock(state->mutex);
        state->exception = std::current_exception();
        state->CompleteLocked(lock);
    }
};

}  // namespace Detail

template <class T>
struct Task<T>::promise_type : Detail::TaskPromiseBase<T> {
    template <class U>
    void return_value(U&& value) {
        std::unique_lock lock(this->state->mutex);
        this->state->value.emplace(std::forward<U>(value));
        this->state->CompleteLocked(lock);
    }
};

template <>
struct Task<void>::promise_type : Detail::TaskPromiseBase<void> {
    void return_void() {
        std::unique_lock lock(state->mutex);
        state->CompleteLocked(lock);
    }
};

template <class T>
Task<std::decay_t<T>> TaskFromResult(T&& value) {
    auto state = std::make_shared<Detail::TaskState<std::decay_t<T>>>();
    std::unique_lock lock(state->mutex);
    state->value.emplace(std::forward<T>(value));
    state->CompleteLocked(lock);
    return Task<std::decay_t<T>>(state);
}

inline Task<void> CompletedTask() {
    auto state = std::make_shared<Detail::TaskState<void>>();
    std::unique_lock lock(state->mutex);
    state->CompleteLocked(lock);
    return Task<void>(state);
}

// The producer's side of a task: whoever finishes the work sets the result, once
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_state(std::make_shared<Detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(m_state); }

    template <class U = T>
    requires(!std::is_void_v<T>) bool TrySetResult(U&& value) {
        std::unique_lock lock(m_state->mutex);
        if (m_state->IsDone()) return false;
        m_state->value.emplace(std::forward<U>(value));
        m_state->CompleteLocked(lock);
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        std::unique_lock lock(m_state->mutex);
        if (m_state->IsDone()) return false;
        m_state->CompleteLocked(lock);
        return true;
    }
    bool TrySetException(std::exception_ptr exception) {
        std::unique_lock lock(m_state->mutex);
        if (m_state->IsDone()) return false;
        m_state->exception = std::move(exception);
        m_state->CompleteLocked(lock);
        return true;
    }

private:
    std::shared_ptr<Detail::TaskState<T>> m_state;
};

}  // namespace Engine
