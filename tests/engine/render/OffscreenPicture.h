#pragma once

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Window.h"

namespace RenderTests {

// Pictures of the world drawn off-screen through SDL's off-screen driver and Mesa's software
// renderer, Width x Height pixels. The window and its context are opened once for the whole
// test program and never closed, so the driver is loaded once (a sanitizer build then ends the
// program without the leak check, see Window.cpp)
template <int Width, int Height>
class OffscreenPicture {
public:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    // False where the machine has no OpenGL 3.3 context at all: the test skips then
    [[nodiscard]] bool Open(bool antialiasing = true) {
        if (!SharedWindow()) return false;
        graphics = Engine::Graphics::Create({nullptr, kWidth, kHeight, false, antialiasing});
        return graphics && !graphics->IsNull();
    }
    void Close() { graphics.reset(); }

    Engine::Image Draw() {
        graphics->Render();
        std::optional<Engine::Image> image = graphics->Capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : Engine::Image{};
    }

    std::unique_ptr<Engine::Graphics> graphics;

private:
    static Engine::Window* SharedWindow() {
        static Engine::Window* window = [] {
            Engine::WindowSettings settings;
            settings.width = kWidth;
            settings.height = kHeight;
            settings.offscreen = true;
            return Engine::Window::Open(settings).release();
        }();
        return window;
    }
};

}  // namespace RenderTests
