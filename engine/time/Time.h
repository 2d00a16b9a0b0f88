#pragma once

#include <cstdint>

#include "engine/time/Clock.h"

namespace Engine {

// Frame time as the game sees it. The frame loop writes it; everything else reads it.
class Time {
public:
    // Scaled frame time in seconds; the fixed step length while a fixed step runs
    static float DeltaTime();
    // Frame time unaffected by the time scale (the fixed step's unscaled length in a fixed step)
    static float UnscaledDeltaTime();
    // Game time since start-up, in scaled seconds (the start of the current fixed step inside one)
    static double GameTime();
    // Unscaled time at the start of this frame
    static double UnscaledTime();
    // Real time read from the clock now, not at the start of the frame
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();

    static float TimeScale();
    // Negative values are refused with an assertion and clamped to 0
    static void SetTimeScale(float scale);

    static float FixedDeltaTime();
    // Steps shorter than 0.0001 s are refused with an assertion
    static void SetFixedDeltaTime(float seconds);
    // The longest frame the game is allowed to see; longer hitches are cut to it
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    static uint64_t FrameCount();
    static bool InFixedTimeStep();

    // Engine side
    static void SetClock(const IClock* clock);  // nullptr: the steady clock
    static const IClock& Clock();
    // Back to start-up values, with real time counted from now
    static void Reset();
    // Begins a frame that lasted `unscaledDelta` real seconds (cut to the maximum)
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace Engine
