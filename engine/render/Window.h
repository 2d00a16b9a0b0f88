#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    int width = 540;  // portrait 9:16
    int height = 960;
    std::string title = "Slashway";
    // Never shown; with `offscreen` SDL's off-screen video driver is chosen, which needs no
    // display (Mesa's software renderer draws), so headless runs render with the same code
    bool hidden = false;
    bool offscreen = false;
};

// The game window with its OpenGL 3.3 core context. It turns the platform's events into
// the engine's input queue, focus changes and quit requests.
class Window {
public:
    // nullptr, with the reason logged, when there is no display or no GL 3.3 context
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pumps every pending platform event; the frame loop calls it before input is folded
    void PumpEvents();
    void Clear(const glm::vec4& colour);
    void Present();

    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    bool CloseRequested() const { return m_closeRequested; }
    // The GL version the driver gave us, for the log
    const std::string& GlVersion() const { return m_glVersion; }
    const std::string& GlRenderer() const { return m_glRenderer; }

private:
    Window() = default;
    void HandleTouch(long long finger, float x, float y, int type);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::string m_glVersion;
    std::string m_glRenderer;
    bool m_closeRequested = false;
    long long m_primaryFinger = -1;  // the finger that drives the pointer, -1 when none

    // The few GL entry points the window itself needs, loaded through SDL
    void (*m_glClearColor)(float, float, float, float) = nullptr;
    void (*m_glClear)(unsigned int) = nullptr;
    void (*m_glViewport)(int, int, int, int) = nullptr;
};

}  // namespace Engine
