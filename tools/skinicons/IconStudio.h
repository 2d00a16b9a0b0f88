#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace Engine {
class Graphics;
class Window;
}  // namespace Engine

namespace SkinIcons {

// What a skin's picture shows: a sword lies across the frame, still; a trail is swung round
// in its showroom spin until its ribbon is drawn
enum class SkinKind { Sword, Trail };

// Takes pictures of skin templates off-screen, on a transparent background: each skin is
// drawn twice, over black and over white, and the difference between the two gives every
// pixel's coverage, so soft trail glows keep their colour and fade
class IconStudio {
public:
    // Null, with the reason logged, when no GL context can be had
    static std::unique_ptr<IconStudio> Open(int pixels);
    ~IconStudio();

    // The skin template at `address` in its picture pose, `pixels` square, rows from the top,
    // straight (not premultiplied) alpha; nothing when the template cannot be placed
    std::optional<Engine::Image> Shoot(const std::string& address, SkinKind kind, int pixels);

private:
    IconStudio() = default;

    std::unique_ptr<Engine::Window> m_window;
    std::unique_ptr<Engine::Graphics> m_graphics;
};

// Icons laid out side by side on grey tiles, to look over a whole set at once
class Sheet {
public:
    void Add(const Engine::Image& icon) { m_icons.push_back(icon); }
    Engine::Image Compose(int columns) const;

private:
    std::vector<Engine::Image> m_icons;
};

// Halves the picture's size until it is `pixels` wide, averaging coverage-weighted colour
Engine::Image Downsample(const Engine::Image& image, int pixels);
// The picture's outline: white, with the picture's alpha
Engine::Image Silhouette(const Engine::Image& image);
// A PNG with its alpha channel; false (with the reason printed) when it cannot be written
bool WritePng(const Engine::Image& image, const std::string& path);

}  // namespace SkinIcons
