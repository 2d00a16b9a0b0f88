#pragma once

#include <glm/glm.hpp>

namespace Engine {

// Drives Input the way a player would, for tests and the headless bot: it queues the same raw
// events as the window layer, so they take effect at the next Input::BeginFrame
class InputInjector {
public:
    // Press and release at one spot before the next frame
    void Tap(glm::vec2 position);
    void Press(glm::vec2 position);
    void MoveTo(glm::vec2 position);
    // Releases where the pointer was last pressed or moved to
    void Release();
    void Back();

    glm::vec2 Position() const { return m_position; }

private:
    glm::vec2 m_position{0.0f};
};

}  // namespace Engine
