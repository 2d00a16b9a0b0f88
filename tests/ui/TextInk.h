#pragma once

// Where a picture test finds a text's ink: what the layout says is inked, and what strays
#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextLayout.h"

namespace UITest {

// Screen pixels (origin at the top left of the picture) of a rectangle given in a text's
// layout space: canvas units from its rectangle's top left, y down
struct PixelBox {
    int x0, y0, x1, y1;
    PixelBox Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

inline PixelBox ToPixels(const Engine::Text& text, glm::vec2 min, glm::vec2 max, int screenHeight) {
    glm::vec3 corners[4];
    text.GetRectTransform()->GetWorldCorners(corners);
    glm::vec3 topLeft = corners[1];
    float scale = (corners[2].x - corners[1].x) / std::max(text.GetRectTransform()->GetRect().width, 1e-3f);
    auto row = [&](float y) { return screenHeight - (topLeft.y - y * scale); };
    return {int(std::floor(topLeft.x + min.x * scale)), int(std::floor(row(min.y))),
            int(std::ceil(topLeft.x + max.x * scale)), int(std::ceil(row(max.y)))};
}

inline bool Near(const Engine::Color32& pixel, const Engine::Color& colour) {
    Engine::Color32 c(colour);
    return std::abs(int(pixel.r) - c.r) + std::abs(int(pixel.g) - c.g) + std::abs(int(pixel.b) - c.b) < 90;
}

struct Ink {
    int inside = 0, insideTotal = 0;
    int stray = 0, strayTotal = 0;
};

// Pixels of the text's colour inside what its layout says is inked, and outside it within its
// own rectangle
inline Ink Measure(const Engine::Image& picture, const Engine::Text& text) {
    const Engine::TextLayoutResult& layout = text.LastLayout();
    PixelBox ink = ToPixels(text, layout.inkMin, layout.inkMax, picture.height);
    PixelBox own = ToPixels(text, {0, 0}, text.GetRectTransform()->GetRect().Size(), picture.height);
    PixelBox halo = ink.Grown(3);
    Ink result;
    for (int y = std::max(0, own.y0); y < std::min(picture.height, own.y1); ++y)
        for (int x = std::max(0, own.x0); x < std::min(picture.width, own.x1); ++x) {
            bool coloured = Near(picture.At(x, y), text.GetColor());
            if (ink.Contains(x, y)) {
                ++result.insideTotal;
                result.inside += coloured;
            } else if (!halo.Contains(x, y)) {
                ++result.strayTotal;
                result.stray += coloured;
            }
        }
    return result;
}

}  // namespace UITest
