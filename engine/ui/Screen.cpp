/*
 * Derives the safe area from the input's screen size and a pair of simulated insets shared by the
 * whole program. Nothing is cached, so a new size or inset shows on the next call.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/Input.h"

namespace Engine {
namespace {

// x holds the top inset and y the bottom one.
glm::vec2& Insets() {
    static glm::vec2 insets{0.0f};
    return insets;
}

}  // namespace

glm::ivec2 Screen::Size() { return Input::ScreenSize(); }

Rect Screen::SafeArea() {
    glm::vec2 size(Size());
    // Insets larger than the screen leave an empty strip in the middle rather than a negative one
    float top = std::min(Insets().x, size.y);
    // The top is served first: on a height of 1000, insets 700 and 500 become 700 and 300, leaving
    // height 0 at y = 300.
    float bottom = std::min(Insets().y, size.y - top);
    return Rect(0.0f, bottom, size.x, size.y - top - bottom);
}

void Screen::SetSimulatedInsets(float top, float bottom) { Insets() = {std::max(top, 0.0f), std::max(bottom, 0.0f)}; }

bool Screen::SetSimulatedInsets(const char* text) {
    float top = 0.0f, bottom = 0.0f;
    char tail = 0;
    // The extra %c catches trailing text: "132,102" reads two items, "132,102x" three. The stored
    // insets stay as they were on failure.
    if (!text || std::sscanf(text, "%f,%f%c", &top, &bottom, &tail) != 2 || top < 0.0f || bottom < 0.0f) return false;
    SetSimulatedInsets(top, bottom);
    return true;
}

glm::vec2 Screen::SimulatedInsets() { return Insets(); }

void Screen::ResetForTests() { Insets() = glm::vec2(0.0f); }

}  // namespace Engine
