#include "engine/time/Time.h"

#include <algorithm>

#include "engine/platform/Assert.h"

namespace Engine {
namespace {

struct TimeState {
    const IClock* clock = nullptr;
    double startReal = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

const SteadyClock g_steadyClock;

TimeState& State() {
    static TimeState state = [] {
        TimeState s;
        s.clock = &g_steadyClock;
        s.startReal = s.clock->Now();
        return s;
    }();
    return state;
}

}  // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}

float Time::UnscaledDeltaTime() {
    const TimeState& s = State();
    if (s.inFixedStep) return s.timeScale > 0.0f ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
    return s.unscaledDeltaTime;
}

double Time::GameTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedTime : s.gameTime;
}

double Time::UnscaledTime() { return State().unscaledTime; }

float Time::RealtimeSinceStartup() { return float(RealtimeSinceStartupAsDouble()); }

double Time::RealtimeSinceStartupAsDouble() {
    const TimeState& s = State();
    return s.clock->Now() - s.startReal;
}

float Time::TimeScale() { return State().timeScale; }

void Time::SetTimeScale(float scale) {
    SW_ASSERT(scale >= 0.0f, "time scale must not be negative");
    State().timeScale = std::max(scale, 0.0f);
}

float Time::FixedDeltaTime() { return State().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    SW_ASSERT(seconds >= 0.0001f, "fixed step too short");
    State().fixedDeltaTime = std::max(seconds, 0.0001f);
}

float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(seconds, 0.0001f); }

uint64_t Time::FrameCount() { return State().frameCount; }

bool Time::InFixedTimeStep() { return State().inFixedStep; }

void Time::SetClock(const IClock* clock) {
    TimeState& s = State();
    double realNow = RealtimeSinceStartupAsDouble();
    s.clock = clock ? clock : &g_steadyClock;
    // Keep real time since start-up continuous across the switch
    s.startReal = s.clock->Now() - realNow;
}

const IClock& Time::Clock() { return *State().clock; }

void Time::Reset() {
    TimeState& s = State();
    const IClock* clock = s.clock;
    s = TimeState{};
    s.clock = clock;
    s.startReal = clock->Now();
}

void Time::BeginFrame(float unscaledDelta) {
    TimeState& s = State();
    s.unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, s.maximumDeltaTime);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.gameTime += s.deltaTime;
    ++s.frameCount;
}

void Time::BeginFixedStep() { State().inFixedStep = true; }

void Time::EndFixedStep() {
    TimeState& s = State();
    s.fixedTime += s.fixedDeltaTime;
    s.inFixedStep = false;
}

}  // namespace Engine
