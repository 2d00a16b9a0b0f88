#pragma once

#include <functional>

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
    // The UI took the current press (from the frame it went down to the frame it went up,
    // and until the next press): it landed on a button or another graphic that takes hits.
    // Gameplay that reads the pointer (the sword, the swipe that starts a run) leaves it alone
    static bool PressTakenByUi();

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
    // Engine side: run at the end of every BeginFrame, once the frame's events are folded and
    // before any Update (the UI hit-tests presses there). Kept for the life of the program
    static int AddFrameListener(std::function<void()> listener);
    static void RemoveFrameListener(int id);
    // Engine side: the UI marks the press that went down this frame as its own
    static void TakePressForUi();

    static void ResetForTests();
};

}  // namespace Engine
