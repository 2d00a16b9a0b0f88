#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// Adaptive quality: fed the work time of every frame, it steps the quality down when the
// frames run over the budget and back up when they have room to spare. It looks at the
// median of a window of frames, so one slow frame (a level loading) moves nothing, and
// waits a while after each change, so the steps do not flap between two levels
class QualityGovernor {
public:
    struct Settings {
        float budgetMs = 16.7f;
        // Step down when the window's median passes this share of the budget ...
        float downAt = 1.0f;
        // ... and up when it stays under this share (the step above costs about that much more)
        float upAt = 0.55f;
        size_t window = 30;
        // Frames to wait after a change before judging again; stepping up waits this much longer
        size_t settleFrames = 60;
        size_t upHoldFrames = 240;
        int lowest = 0;
        int highest = 2;
    };

    QualityGovernor(int start, const Settings& settings);
    explicit QualityGovernor(int start) : QualityGovernor(start, Settings()) {}

    // One frame's work in milliseconds (waiting for the display excluded); the step to use
    int AddFrame(float workMs);
    int Step() const { return m_step; }

private:
    void Change(int step);

    Settings m_settings;
    int m_step;
    std::vector<float> m_recent;  // a ring of the last `window` frames
    size_t m_next = 0;
    size_t m_sinceChange = 0;
    size_t m_roomy = 0;  // frames in a row whose window had room to step up
};

}  // namespace Engine
