#pragma once

namespace Engine {

// The frame rate the game asks for, the familiar static engine setting. A frame loop on the
// real clock reads it before pacing each frame; 0 or less leaves the loop's own setting.
// Main thread only
class TargetFrameRate {
public:
    static void Set(int framesPerSecond) { s_framesPerSecond = framesPerSecond; }
    static int Get() { return s_framesPerSecond; }

private:
    static inline int s_framesPerSecond = 0;
};

}  // namespace Engine
