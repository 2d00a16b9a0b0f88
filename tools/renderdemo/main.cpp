// Renders the demo scene off-screen (or in a window) and writes a frame as a PNG
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameProfiler.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "tools/renderdemo/DemoScene.h"

namespace {

struct Options {
    std::string out = "renderdemo.png";
    int frames = 90;
    int width = 540;
    int height = 960;
    bool window = false;
    bool hurt = false;
    bool overlay = false;
    bool profile = false;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--out" || a == "--screenshot") {
            const char* v = next();
            if (!v) return false;
            o.out = v;
        } else if (a == "--at-frame" || a == "--frames") {
            const char* v = next();
            if (!v || std::atoi(v) < 1) return false;
            o.frames = std::atoi(v);
        } else if (a == "--size") {
            const char* v = next();
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1) return false;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--hurt") {
            o.hurt = true;
        } else if (a == "--overlay") {
            o.overlay = true;
        } else if (a == "--profile") {
            o.profile = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "Usage: renderdemo [--out FILE.png] [--at-frame N] [--size WxH] [--window] [--hurt] [--overlay] "
                     "[--profile]\n");
        return 2;
    }
    Engine::WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.offscreen = !options.window;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(ws);
    if (!window) return 1;
    Engine::GraphicsSettings gs;
    gs.window = window.get();
    std::unique_ptr<Engine::Graphics> graphics = Engine::Graphics::Create(gs);
    graphics->ScheduleScreenshot(options.out, uint64_t(options.frames));

    Engine::FrameLoop loop;
    Engine::FrameProfiler profiler;
    loop.AddHook(Engine::FrameStage::PollEvents, [&] { window->PumpEvents(); });
    profiler.Attach(loop);
    loop.AddHook(Engine::FrameStage::Render, [&] {
        profiler.MeasureRender([&] {
            if (options.overlay) profiler.DrawOverlay(graphics->Overlay(), graphics->Size().x, graphics->Size().y);
            graphics->Render();
            graphics->Present();
        });
    });
    RenderDemo::BuildDemoScene({options.hurt});
    loop.Run(uint64_t(options.frames));
    if (options.profile) std::printf("%s", profiler.Report().c_str());
    bool written = graphics->ScreenshotResult().value_or(false);
    Engine::World::Reset();
    return written ? 0 : 1;
}
