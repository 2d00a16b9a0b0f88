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
// percentiles over a window of recent frames: a long run keeps the same few megabytes. It
// reads a steady wall clock (or an injected one in tests), never the game clock, so headless
// runs on the virtual clock are timed truly.
class FrameProfiler {
public:
    using Clock = double (*)();  // seconds, monotonic
    // Ten minutes at 60 frames a second
    static constexpr size_t kDefaultWindow = 36000;
    // Without clocks: a steady wall clock and the process's CPU clock. `window`: the most
    // recent frames kept (at least 1)
    explicit FrameProfiler(Clock clock = nullptr, Clock cpuClock = nullptr, size_t window = kDefaultWindow);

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
    // Nearest-rank percentiles over the frames in the window
    Summary Summarise(FrameSection section) const;
    // The window's samples, oldest first (a copy)
    std::vector<float> Samples(FrameSection section) const { return m_samples[size_t(section)].Ordered(); }
    std::vector<float> Triangles() const { return m_triangles.Ordered(); }
    // The newest sample, 0 before the first frame
    float Last(FrameSection section) const { return m_samples[size_t(section)].Last(); }
    // Frames in the window, and frames recorded since the start or the last Reset
    size_t Frames() const { return m_samples[size_t(FrameSection::Total)].Size(); }
    size_t FramesRecorded() const { return m_recorded; }
    // The printed table: one line per section with median, 90th and 99th percentile
    std::string Report() const;
    void Reset();

    // A small panel in the top left corner: the last frame's sections and the frame time
    // of recent frames as bars against the 60 fps budget
    void DrawOverlay(ScreenOverlay& overlay, int screenWidth, int screenHeight) const;

private:
    // The last `capacity` values pushed, overwriting the oldest
    class Ring {
    public:
        explicit Ring(size_t capacity = 1) : m_capacity(capacity) {}
        void Push(float value);
        size_t Size() const { return m_values.size(); }
        float Last() const;
        std::vector<float> Ordered() const;
        // The newest `count` values (fewer while the ring holds fewer), oldest first
        std::vector<float> Recent(size_t count) const;
        void Clear() { *this = Ring(m_capacity); }

    private:
        size_t m_capacity;
        std::vector<float> m_values;
        size_t m_next = 0;  // where the next value goes once the ring is full
    };

    double Now() const { return m_clock(); }

    Clock m_clock;
    Clock m_cpuClock;
    std::array<Ring, size_t(FrameSection::Count)> m_samples;
    Ring m_triangles;
    Ring m_drawCalls;
    size_t m_recorded = 0;
    double m_cpuStart = -1.0;
    double m_frameStart = -1.0;
    double m_fixedEnd = -1.0;
    double m_renderStart = -1.0;
    double m_renderEnd = -1.0;
};

}  // namespace Engine
