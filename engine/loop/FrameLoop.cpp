#include "engine/loop/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/TargetFrameRate.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace Engine {

FrameLoop::FrameLoop(FrameLoopSettings settings) : m_settings(std::move(settings)) {
    if (m_settings.virtualClock) {
        m_virtualClock = std::make_unique<VirtualClock>();
        Time::SetClock(m_virtualClock.get());
    } else {
        Time::SetClock(nullptr);
    }
    MainThread::BindToCurrentThread();
    m_lastFrameStart = Time::RealtimeSinceStartupAsDouble();
}

FrameLoop::~FrameLoop() {
    if (m_virtualClock) Time::SetClock(nullptr);
}

float FrameLoop::MeasureFrameTime() {
    if (m_virtualClock) m_virtualClock->Advance(m_settings.frameTime);
    double now = Time::RealtimeSinceStartupAsDouble();
    float elapsed = float(now - m_lastFrameStart);
    m_lastFrameStart = now;
    return elapsed;
}

void FrameLoop::RunFixedSteps() {
    // Scaled time feeds the steps, so slow motion takes fewer of them; a long hitch is cut
    // to the maximum frame time so the steps cannot snowball
    m_fixedAccumulator = std::min<double>(m_fixedAccumulator + Time::DeltaTime(), Time::MaximumDeltaTime());
    m_fixedStepsLastFrame = 0;
    // The tolerance keeps 0.02 s steps in 1/60 s frames from drifting by rounding
    constexpr double kTolerance = 1e-6;
    while (m_fixedAccumulator + kTolerance >= Time::FixedDeltaTime()) {
        m_fixedAccumulator -= Time::FixedDeltaTime();
        Time::BeginFixedStep();
        World::RunStartPass();
        World::RunFixedUpdate();
        RunHooks(FrameStage::PhysicsStep);
        Time::EndFixedStep();
        ++m_fixedStepsLastFrame;
    }
}

void FrameLoop::RunFrame() {
    Time::BeginFrame(MeasureFrameTime());
    RunHooks(FrameStage::PollEvents);
    Input::BeginFrame();

    World::RunStartPass();
    RunFixedSteps();
    World::RunStartPass();
    World::RunUpdate();
    Routines::Tick();
    MainThread::Drain();
    World::RunLateUpdate();
    RunHooks(FrameStage::Render);
    World::EndFrame();
    RunHooks(FrameStage::EndOfFrame);
    ++m_framesRun;
}

uint64_t FrameLoop::Run(uint64_t maxFrames) {
    uint64_t frames = 0;
    m_stopRequested = false;
    while (!m_stopRequested && (maxFrames == 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
        if (m_settings.shouldQuit && m_settings.shouldQuit()) break;
        Pace();
    }
    return frames;
}

void FrameLoop::Pace() {
    int framesPerSecond = TargetFrameRate::Get() > 0 ? TargetFrameRate::Get() : m_settings.targetFrameRate;
    if (m_virtualClock || framesPerSecond <= 0) return;
    double frameEnd = m_lastFrameStart + 1.0 / framesPerSecond;
    double wait = frameEnd - Time::RealtimeSinceStartupAsDouble();
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

int FrameLoop::AddHook(FrameStage stage, std::function<void()> hook) {
    int id = m_nextHookId++;
    m_hooks.push_back({id, stage, std::move(hook)});
    return id;
}

void FrameLoop::RemoveHook(int id) {
    std::erase_if(m_hooks, [id](const Hook& hook) { return hook.id == id; });
}

void FrameLoop::RunHooks(FrameStage stage) {
    for (size_t i = 0; i < m_hooks.size(); ++i)
        if (m_hooks[i].stage == stage) m_hooks[i].run();
}

}  // namespace Engine
