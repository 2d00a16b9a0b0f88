#pragma once

#include <glm/glm.hpp>

namespace Engine {

// The primary pointer (mouse or first touch) and the back key, as the game sees them during a
// frame. The window layer, the tests and the bot all queue the same raw events; BeginFrame
// folds them into the frame's state, so a press and release between two frames still shows
// as both PointerDown and PointerUp. Positions are pixels with the origin at the bottom left.
// Main thread only.
class Input {
public:
    static glm::vec2 PointerPosition();
    static bool PointerHeld();
    // Went down during this frame
    static bool PointerDown();
    // Went up during this frame
    static bool PointerUp();
    // Movement during this frame, in pixels; a press that starts elsewhere is not movement
    static glm::vec2 PointerDelta();
    // Escape (or the system back button) went down during this frame
    static bool BackPressed();

    // Window size in pixels (portrait 1080x1920 until the window layer says otherwise)
    static glm::ivec2 ScreenSize();
    // Negative sizes are refused with an assertion and clamped to 0
    static void SetScreenSize(int width, int height);

    // Engine side: raw events, already flipped to the bottom-left origin
    static void QueuePointerDown(glm::vec2 position);
    static void QueuePointerMove(glm::vec2 position);
    static void QueuePointerUp(glm::vec2 position);
    static void QueueBackKey();
    // The frame loop calls this once at the start of each frame
    static void BeginFrame();

    static void ResetForTests();
};

}  // namespace Engine
