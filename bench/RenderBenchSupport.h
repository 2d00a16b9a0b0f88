#pragma once

// What the renderer's benchmarks share: one off-screen window for the whole run, a fresh world
// lit and seen the way the game's boot lights and sees it, the first frame drawn outside the
// figures, and the CPU clocks they read.
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"

namespace RenderBenchSupport {

// Opened on first use and kept to the end of the run (Mesa's software renderer where there is
// no GPU); null when no OpenGL 3.3 context could be made
inline Engine::Window* SharedWindow(int width, int height, Engine::LogLevel consoleLevel) {
    static Engine::Window* window = [&] {
        Engine::Log::SetConsoleLevel(consoleLevel);
        Engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.offscreen = true;
        return Engine::Window::Open(settings).release();
    }();
    return window;
}

// An empty world with the boot's sun and the main camera, which it returns
inline Engine::Camera* FreshWorld() {
    Engine::World::Reset();
    Engine::Time::Reset();
    Engine::RenderSettings::Reset();
    Engine::GameObject* sun = Engine::GameObject::Create("Directional Light");
    sun->SetTag("DirectionalLight");
    sun->GetTransform()->SetEulerAngles({40.0f, -30.0f, 0.0f});
    sun->AddComponent<Engine::Light>();
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    return eye->AddComponent<Engine::Camera>();
}

// Meshes reach the GPU on first use: one frame drawn and waited for keeps that out of the figures
inline void DrawFirstFrame(Engine::Graphics& graphics) {
    graphics.Render();
    graphics.Finish();
}

inline double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
// Every thread of the process, the rasteriser's too
inline double ProcessCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
// The calling thread only
inline double ThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace RenderBenchSupport
