#pragma once

#include <atomic>
#include <mutex>

#include "common/async/AsyncAwaiter.h"

namespace Orvek::Common::Async {

// A lock others can await: awaiting it resumes on the first frame it is found unlocked (at
// once when it is). Lock and Unlock are safe from any thread; the barrier must outlive its
// waiters. Hold the awaiter in a local before awaiting it: GCC destroys temporaries of a
// co_await operand twice
class AsyncBarrier {
public:
    bool IsLocked() const { return m_locked.load(std::memory_order_acquire); }
    void Lock() {
        std::lock_guard guard(m_lock);
        m_locked.store(true, std::memory_order_release);
    }
    void Unlock() {
        std::lock_guard guard(m_lock);
        m_locked.store(false, std::memory_order_release);
    }
    AsyncAwaiter<> GetAwaiter() const {
        return AsyncAwaiter<>([this] { return IsLocked(); });
    }

private:
    std::mutex m_lock;
    std::atomic<bool> m_locked{false};
};

}  // namespace Orvek::Common::Async
