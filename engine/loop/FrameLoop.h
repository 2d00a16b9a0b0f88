#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Clock.h"

namespace Engine {

// Where facilities that come after the core plug into a frame
enum class FrameStage {
    PollEvents,   // before input is folded: the window pumps its events into the input queue
    PhysicsStep,  // once per fixed step, after FixedUpdate
    Render,       // after LateUpdate
    EndOfFrame,   // after destruction, at the very end
};

struct FrameLoopSettings {
    // A virtual clock that moves by `frameTime` each frame (headless runs and tests);
    // otherwise real time paced to `targetFrameRate`
    bool virtualClock = true;
    double frameTime = 1.0 / 60.0;
    int targetFrameRate = 60;
    // Asked after each frame; true ends Run
    std::function<bool()> shouldQuit;
};

// One frame: input, fixed steps (FixedUpdate, physics), Update, routines and main-thread
// work, LateUpdate, render, end-of-frame destruction.
class FrameLoop {
public:
    explicit FrameLoop(FrameLoopSettings settings = {});
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void RunFrame();
    // Frames until asked to quit or `maxFrames` have run (0: no limit); returns the count
    uint64_t Run(uint64_t maxFrames = 0);
    void RequestStop() { m_stopRequested = true; }

    int AddHook(FrameStage stage, std::function<void()> hook);
    void RemoveHook(int id);

    // Null with a real clock
    VirtualClock* GetVirtualClock() { return m_virtualClock.get(); }
    uint64_t FramesRun() const { return m_framesRun; }
    int FixedStepsLastFrame() const { return m_fixedStepsLastFrame; }
    void SetTargetFrameRate(int framesPerSecond) { m_settings.targetFrameRate = framesPerSecond; }

private:
    struct Hook {
        int id;
        FrameStage stage;
        std::function<void()> run;
    };

    float MeasureFrameTime();
    void RunFixedSteps();
    void RunHooks(FrameStage stage);
    void Pace();

    FrameLoopSettings m_settings;
    std::unique_ptr<VirtualClock> m_virtualClock;
    std::vector<Hook> m_hooks;
    int m_nextHookId = 1;
    double m_lastFrameStart = 0.0;
    double m_fixedAccumulator = 0.0;
    uint64_t m_framesRun = 0;
    int m_fixedStepsLastFrame = 0;
    bool m_stopRequested = false;
};

}  // namespace Engine
