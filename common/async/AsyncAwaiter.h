#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "common/async/Tasks.h"

namespace Orvek::Common::Async {

// Awaits a task or a condition without ever failing: what it wraps goes through Catch, so a
// failure is logged and the result is the default value. Routines and tasks can co_await it.
template <class T = void>
class AsyncAwaiter {
public:
    explicit AsyncAwaiter(Task<T> task) : m_task(Tasks::Catch<T>(std::move(task))) {}

    bool IsCompleted() const { return m_task.IsCompleted(); }
    // The result; reading it before the task has finished is a programming error
    T GetResult() const { return m_task.Result(); }
    // Runs on the main thread once the task has finished
    void OnCompleted(std::function<void()> continuation) const { m_task.OnCompleted(std::move(continuation)); }

    bool await_ready() const noexcept { return m_task.await_ready(); }
    template <class Handle>
    void await_suspend(Handle awaiting) const {
        m_task.await_suspend(awaiting);
    }
    T await_resume() const { return m_task.await_resume(); }
    std::shared_ptr<Engine::Detail::TaskStateBase> StateForRoutine() const { return m_task.StateForRoutine(); }

private:
    Task<T> m_task;
};

template <>
class AsyncAwaiter<void> {
public:
    explicit AsyncAwaiter(Task<void> task) : m_task(Tasks::Catch(std::move(task))) {}
    // Awaits WaitWhile(waiter)
    explicit AsyncAwaiter(std::function<bool()> waiter) : AsyncAwaiter(Tasks::WaitWhile(std::move(waiter))) {}

    bool IsCompleted() const { return m_task.IsCompleted(); }
    void GetResult() const { m_task.Result(); }
    void OnCompleted(std::function<void()> continuation) const { m_task.OnCompleted(std::move(continuation)); }

    bool await_ready() const noexcept { return m_task.await_ready(); }
    template <class Handle>
    void await_suspend(Handle awaiting) const {
        m_task.await_suspend(awaiting);
    }
    void await_resume() const { m_task.await_resume(); }
    std::shared_ptr<Engine::Detail::TaskStateBase> StateForRoutine() const { return m_task.StateForRoutine(); }

private:
    Task<void> m_task;
};

}  // namespace Orvek::Common::Async
