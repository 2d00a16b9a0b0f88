#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// Pixels read back from the GPU, rows from the top, as image files store them
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    // x from the left, y from the top
    Color32 At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // Mean colour of a rectangle of pixels, clipped to the image
    Color Average(int x, int y, int w, int h) const;
    // Every pixel fully opaque unless `keepAlpha` (icons); false (logged with the tag
    // "SCREENSHOT") when it cannot write
    bool SavePng(const std::string& path, bool keepAlpha = false) const;
};

}  // namespace Engine
