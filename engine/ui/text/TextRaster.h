#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "engine/ui/text/TextLayout.h"

namespace Engine {

// A layout blitted on the CPU: coverage (0-255) of the fill and of the outline glyphs, rows from
// the top. The picture covers the text rectangle at pixelsPerUnit plus `margin` pixels on every
// side, so ink that leaves the rectangle shows.
struct TextRaster {
    int width = 0, height = 0, margin = 0;
    std::vector<uint8_t> fill, outline;

    uint8_t FillAt(int x, int y) const { return fill[size_t(y) * size_t(width) + size_t(x)]; }
};

TextRaster RasterizeLayout(const TextLayoutResult& layout, const GlyphAtlas& atlas, glm::vec2 rectSize,
                           float pixelsPerUnit, int margin = 0);

}  // namespace Engine
