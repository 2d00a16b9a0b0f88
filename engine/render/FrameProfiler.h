#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class FrameLoop;
class ScreenOverlay;

// The parts of a frame the profiler times
enum class FrameSection {
    FixedSteps,  // every fixed step of the frame, physics included
    Callbacks,   // Update, routines and LateUpdate
    Render,      // drawing and presenting
    Total,       // the frame from its first hook to its last, pacing excluded
    ProcessCpu,  // CPU time of the whole process over the frame, every thread (the renderer's too)
    Count
};

// Real time spent in each part of every frame, in milliseconds, with medians and high
// percentiles over the run. It reads a steady wall clock (or an injected one in tests),
// never the game clock, so headless runs on the virtual clock are timed truly.
class FrameProfiler {
public:
    using Clock = double (*)();  // seconds, monotonic
    // Without clocks: a steady wall clock and the process's CPU clock
    explicit FrameProfiler(Clock clock = nullptr, Clock cpuClock = nullptr);

    // Marks the frame's edges through the loop's hooks. Attach after the other fixed-step
    // hooks (physics) are in, so their work counts as fixed steps, and time the drawing
    // with MeasureRender inside the render hook
    void Attach(FrameLoop& loop);
    template <class Fn>
    void MeasureRender(Fn&& draw) {
        RenderStarted();
        draw();
        RenderEnded();
    }

    // The marks themselves, for loops driven by hand
    void FrameStarted();
    void FixedStepEnded();
    void RenderStarted();
    void RenderEnded();
    void FrameEnded();
    // What the frame drew, for the report's triangle and draw-call lines
    void RecordDrawn(int triangles, int drawCalls);

    struct Summary {
        size_t frames = 0;
        float median = 0.0f;
        float p90 = 0.0f;
        float p99 = 0.0f;
    };
    // Nearest-rank percentiles over every recorded frame
    Summary Summarise(FrameSection section) const;
    const std::vector<float>& Samples(FrameSection section) const { return m_samples[size_t(section)]; }
    const std::vector<float>& Triangles() const { return m_triangles; }
    size_t Frames() const { return m_samples[size_t(FrameSection::Total)].size(); }
    // The printed table: one line per section with median, 90th and 99th percentile
    std::string Report() const;
    void Reset();

    // A small panel in the top left corner: the last frame's sections and the frame time
    // of recent frames as bars against the 60 fps budget
    void DrawOverlay(ScreenOverlay& overlay, int screenWidth, int screenHeight) const;

private:
    double Now() const { return m_clock(); }

    Clock m_clock;
    Clock m_cpuClock;
    std::array<std::vector<float>, size_t(FrameSection::Count)> m_samples;
    std::vector<float> m_triangles;
    std::vector<float> m_drawCalls;
    double m_cpuStart = -1.0;
    double m_frameStart = -1.0;
    double m_fixedEnd = -1.0;
    double m_renderStart = -1.0;
    double m_renderEnd = -1.0;
};

}  // namespace Engine
