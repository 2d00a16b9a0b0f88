#include "engine/routine/MainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

struct DispatcherState {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    std::thread::id mainThread = std::this_thread::get_id();
};

DispatcherState& State() {
    static DispatcherState* state = new DispatcherState;
    return *state;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(work));
}

size_t MainThread::Drain() {
    DispatcherState& s = State();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.queue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("ENGINE", std::string("Exception in main-thread work: ") + e.what());
        }
    }
    return batch.size();
}

size_t MainThread::PendingCount() {
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void MainThread::BindToCurrentThread() {
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    return s.mainThread == std::this_thread::get_id();
}

void MainThread::Reset() {
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
}

}  // namespace Engine
