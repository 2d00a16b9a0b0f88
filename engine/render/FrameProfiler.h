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
    Count
};

// Real time spent in each part of every frame, in milliseconds, with medians and high
// percentiles over a window of recent frames: a long run keeps the same few hundred kilobytes.
// It reads a steady wall clock (or an injected one in tests), never the game clock, so
// headless runs on the virtual clock are timed truly.
class FrameProfiler {
public:
    using Clock = double (*)();  // seconds, monotonic
    // Ten minutes at 60 frames a second
    static constexpr size_t kDefaultWindow = 36000;
    // `window`: the most recent frames kept (at least 1)
    explicit FrameProfiler(Clock clock = nullptr, size_t window = kDefaultWindow);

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

    struct Summary {
        size_t frames = 0;
        float median = 0.0f;
        float p90 = 0.0f;
        float p99 = 0.0f;
    };
    // Nearest-rank percentiles over the frames in the window
    Summary Summarise(FrameSection section) const;
    // The window's samples, oldest first
    std::vector<float> Samples(FrameSection section) const;
    // Frames in the window, and frames recorded since the start or the last Reset
    size_t Frames() const { return m_count; }
    size_t FramesRecorded() const { return m_recorded; }
    size_t Window() const { return m_window; }
    // The printed table: one line per section with median, 90th and 99th percentile
    std::string Report() const;
    void Reset();

    // A small panel in the top left corner: the last frame's sections and the frame time
    // of recent frames as bars against the 60 fps budget
    void DrawOverlay(ScreenOverlay& overlay, int screenWidth, int screenHeight) const;

private:
    double Now() const { return m_clock(); }
    float Last(FrameSection section) const;
    std::string SectionLines() const;
    // The i-th sample of the window, 0 the oldest
    float At(FrameSection section, size_t i) const;

    Clock m_clock;
    size_t m_window;
    // Rings of m_window samples, filled up to m_count; m_next is where the next frame goes
    std::array<std::vector<float>, size_t(FrameSection::Count)> m_samples;
    size_t m_next = 0;
    size_t m_count = 0;
    size_t m_recorded = 0;
    double m_frameStart = -1.0;
    double m_fixedEnd = -1.0;
    double m_renderStart = -1.0;
    double m_renderEnd = -1.0;
};

}  // namespace Engine
