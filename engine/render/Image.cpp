#include "engine/render/Image.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/PngWriter.h"

namespace Engine {

Color Image::Average(int x, int y, int w, int h) const {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    Color sum(0, 0, 0, 0);
    int count = 0;
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            sum = sum + Color(At(i, j));
            ++count;
        }
    return count ? sum / float(count) : Color::Clear;
}

bool Image::SavePng(const std::string& path, bool keepAlpha) const {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) {
        Log::Error("SCREENSHOT", "No image to write to " + path);
        return false;
    }
    PngWriter png(path, width, height, keepAlpha);
    if (!png.WriteRows(pixels.data(), height) || !png.Finish()) {
        Log::Error("SCREENSHOT", "Cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace Engine
