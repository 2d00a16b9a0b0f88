/*
 * Draws a finished layout into two CPU coverage pictures, one for fill and one for outline, by
 * mapping each picture pixel back into the quad's atlas page. The atlas must still hold the glyphs
 * the layout was made with, since only its pixels are read here.
 */
#include "engine/ui/text/TextRaster.h"

#include <algorithm>
#include <cmath>

namespace Engine {

TextRaster RasterizeLayout(const TextLayoutResult& layout, const GlyphAtlas& atlas, glm::vec2 rectSize,
                           float pixelsPerUnit, int margin) {
    TextRaster raster;
    raster.margin = margin;
    // A width of 10.2 units at scale 2 with margin 3 gives 21 + 6 = 27 pixels; an empty rectangle
    // still gets one.
    raster.width = std::max(1, int(std::ceil(rectSize.x * pixelsPerUnit)) + 2 * margin);
    raster.height = std::max(1, int(std::ceil(rectSize.y * pixelsPerUnit)) + 2 * margin);
    raster.fill.assign(size_t(raster.width) * size_t(raster.height), 0);
    raster.outline = raster.fill;
    int pageSize = atlas.PageSize();
    for (const GlyphQuad& quad : layout.quads) {
        const uint8_t* page = atlas.PagePixels(quad.page);
        if (!page) continue;
        std::vector<uint8_t>& target = quad.outline ? raster.outline : raster.fill;
        glm::vec2 p0 = quad.min * pixelsPerUnit + float(margin), p1 = quad.max * pixelsPerUnit + float(margin);
        // Rounding outwards keeps partly covered edge pixels, and the limits clip ink beyond the
        // margin.
        int x0 = std::max(0, int(std::floor(p0.x))), x1 = std::min(raster.width, int(std::ceil(p1.x)));
        int y0 = std::max(0, int(std::floor(p0.y))), y1 = std::min(raster.height, int(std::ceil(p1.y)));
        // Nearest sampling: the quads are rasterised at close to the picture's own scale
        for (int y = y0; y < y1; ++y) {
            float v = quad.uvMin.y + (float(y) + 0.5f - p0.y) / (p1.y - p0.y) * (quad.uvMax.y - quad.uvMin.y);
            // An edge pixel's centre can lie just outside the quad, so the clamp keeps the index
            // within the page.
            int py = std::clamp(int(v * float(pageSize)), 0, pageSize - 1);
            for (int x = x0; x < x1; ++x) {
                float u = quad.uvMin.x + (float(x) + 0.5f - p0.x) / (p1.x - p0.x) * (quad.uvMax.x - quad.uvMin.x);
                int px = std::clamp(int(u * float(pageSize)), 0, pageSize - 1);
                uint8_t& dst = target[size_t(y) * size_t(raster.width) + size_t(x)];
                // Keeping the larger coverage stops a glyph's empty corner from erasing an
                // overlapping neighbour.
                dst = std::max(dst, page[size_t(py) * size_t(pageSize) + size_t(px)]);
            }
        }
    }
    return raster;
}

}  // namespace Engine
