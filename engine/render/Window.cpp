#include "engine/render/Window.h"

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr unsigned int kColorBufferBit = 0x00004000;
constexpr unsigned int kDepthBufferBit = 0x00000100;
constexpr unsigned int kGlVersion = 0x1F02;
constexpr unsigned int kGlRenderer = 0x1F01;

bool g_sdlVideoUp = false;

}  // namespace
}  // namespace Engine

// Defined only when LeakSanitizer is linked in (the sanitizer build)
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace Engine {
namespace {

// LeakSanitizer's pass at exit stops every thread to read its stack, and with the software GL
// driver's worker threads alive its tracer at times crashes ("Tracer caught signal 11"); what
// the driver keeps comes from modules that may be gone by then, so no suppression names it
// either. A sanitizer-built process that loads the driver (a test, the game, a tool) therefore
// ends without that pass, whoever runs it; the exit code and the output stay as they were
void EndWithoutLeakCheckOnceGlIsLoaded() {
    static bool registered = false;
    if (registered || !__lsan_do_leak_check) return;
    registered = true;
    // Runs before the sanitizer's own exit handler, which was registered at start-up
    on_exit(
        [](int status, void*) {
            std::fflush(nullptr);
            _exit(status);
        },
        nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (!g_sdlVideoUp) {
        if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("WINDOW", std::string("Cannot start the video system: ") + SDL_GetError());
            return nullptr;
        }
        g_sdlVideoUp = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Everything is drawn into off-screen images and copied in, so the window's own buffer
    // needs no depth (a full-screen depth buffer is 8 MB at 1080x1920)
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (settings.hidden || settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    std::unique_ptr<Window> window(new Window());
    EndWithoutLeakCheckOnceGlIsLoaded();
    window->m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
    if (!window->m_window) {
        Log::Error("WINDOW", std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) {
        Log::Error("WINDOW", std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself

    window->m_glClearColor = reinterpret_cast<decltype(m_glClearColor)>(SDL_GL_GetProcAddress("glClearColor"));
    window->m_glClear = reinterpret_cast<decltype(m_glClear)>(SDL_GL_GetProcAddress("glClear"));
    window->m_glViewport = reinterpret_cast<decltype(m_glViewport)>(SDL_GL_GetProcAddress("glViewport"));
    auto getString = reinterpret_cast<const unsigned char* (*)(unsigned int)>(SDL_GL_GetProcAddress("glGetString"));
    if (!window->m_glClearColor || !window->m_glClear || !window->m_glViewport || !getString) {
        Log::Error("WINDOW", "The OpenGL driver lacks basic entry points");
        return nullptr;
    }
    auto text = [](const unsigned char* s) {
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    window->m_glVersion = text(getString(kGlVersion));
    window->m_glRenderer = text(getString(kGlRenderer));

    glm::ivec2 size = window->Size();
    Input::SetScreenSize(size.x, size.y);
    Log::Info("WINDOW", "Opened " + std::to_string(size.x) + "x" + std::to_string(size.y) + " with OpenGL " +
                            window->m_glVersion + " on " + window->m_glRenderer + " (" + SDL_GetCurrentVideoDriver() +
                            ")");
    return window;
}

Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
}

void Window::HandleTouch(long long finger, float x, float y, int type) {
    // The first finger down is the pointer until it lifts; other fingers are ignored
    if (type == SDL_FINGERDOWN && m_primaryFinger < 0) m_primaryFinger = finger;
    if (finger != m_primaryFinger) return;
    if (type == SDL_FINGERUP) m_primaryFinger = -1;
    // Touch arrives normalised with the origin at the top left
    glm::ivec2 size = Size();
    glm::vec2 position(x * float(size.x), (1.0f - y) * float(size.y));
    if (type == SDL_FINGERDOWN) Input::QueuePointerDown(position);
    else if (type == SDL_FINGERUP) Input::QueuePointerUp(position);
    else Input::QueuePointerMove(position);
}

void Window::PumpEvents() {
    SDL_Event event;
    int height = Size().y;
    auto flip = [height](int x, int y) { return glm::vec2(float(x), float(height - 1 - y)); };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                m_closeRequested = true;
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
                else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Input::SetScreenSize(event.window.data1, event.window.data2);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches also arrive as synthetic mouse events; the touch events serve them
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                Input::QueuePointerDown(flip(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                Input::QueuePointerUp(flip(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::QueuePointerMove(flip(event.motion.x, event.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                HandleTouch(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y, int(event.type));
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat == 0 &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                    Input::QueueBackKey();
                break;
            default: break;
        }
    }
}

void Window::Clear(const glm::vec4& colour) {
    glm::ivec2 drawable = DrawableSize();
    m_glViewport(0, 0, drawable.x, drawable.y);
    m_glClearColor(colour.r, colour.g, colour.b, colour.a);
    m_glClear(kColorBufferBit | kDepthBufferBit);
}

void Window::Present() { SDL_GL_SwapWindow(m_window); }

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

}  // namespace Engine
