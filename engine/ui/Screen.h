#pragma once

#include <glm/glm.hpp>

#include "engine/math/Geometry.h"

namespace Engine {

// The screen as the UI lays itself out on it: its size in pixels (the pointer's space, origin
// at the bottom left) and the safe area the platform reports. On desktop the safe area is the
// whole window; simulated insets stand for a phone's notch (top) and home bar (bottom)
class Screen {
public:
    static glm::ivec2 Size();
    static int Width() { return Size().x; }
    static int Height() { return Size().y; }
    // Pixels, origin at the bottom left, inside the screen
    static Rect SafeArea();
    // Insets in pixels at the top and bottom of the screen; 0, 0 for none. Negative values clamp to 0
    static void SetSimulatedInsets(float top, float bottom);
    // Parses "TOP,BOTTOM" (pixels, e.g. "132,102"); false on anything else
    static bool SetSimulatedInsets(const char* text);
    static glm::vec2 SimulatedInsets();

    static void ResetForTests();
};

}  // namespace Engine
