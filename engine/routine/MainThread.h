#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Work handed to the main thread from anywhere (SDK callbacks, task continuations). The
// frame loop drains it once per frame, after the routines.
class MainThread {
public:
    // Safe from any thread
    static void Post(std::function<void()> work);
    // Runs what was posted before this call, in posting order; work it posts waits for the
    // next drain. Returns how many ran
    static size_t Drain();
    static size_t PendingCount();
    // The thread that drains; by default the first thread that asked
    static void BindToCurrentThread();
    static bool IsMainThread();
    static void Reset();
};

}  // namespace Engine
