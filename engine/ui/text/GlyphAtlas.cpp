#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {
// Free pixels around each glyph, so bilinear sampling never bleeds a neighbour in
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : m_pageSize(pageSize) {}

int GlyphAtlas::PageCount() const { return int(m_pages.size()); }

int GlyphAtlas::PageSize() const { return m_pageSize; }

const uint8_t* GlyphAtlas::PagePixels(int page) const {
    if (page < 0 || page >= PageCount()) return nullptr;
    return m_pages[size_t(page)].pixels.data();
}

uint64_t GlyphAtlas::PageRevision(int page) const {
    if (page < 0 || page >= PageCount()) return 0;
    return m_pages[size_t(page)].revision;
}

void GlyphAtlas::Clear() {
    m_pages.clear();
    ++m_generation;
}

// Shelf packing: a glyph goes on the first shelf tall enough (and not much taller, so small
// glyphs do not waste the rows of big ones); otherwise a new shelf opens under the last one
bool GlyphAtlas::Place(Page& page, int width, int height, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        if (height <= shelf.height && height * 4 >= shelf.height * 3 - 4 && shelf.used + width <= m_pageSize) {
            x = shelf.used;
            y = shelf.y;
            shelf.used += width;
            return true;
        }
    }
    if (page.nextShelfY + height > m_pageSize || width > m_pageSize) {
        // No room for a new shelf: any shelf tall enough will do before a new page
        for (Shelf& shelf : page.shelves) {
            if (height <= shelf.height && shelf.used + width <= m_pageSize) {
                x = shelf.used;
                y = shelf.y;
                shelf.used += width;
                return true;
            }
        }
        return false;
    }
    page.shelves.push_back({page.nextShelfY, height, width});
    x = 0;
    y = page.nextShelfY;
    page.nextShelfY += height;
    return true;
}

AtlasGlyph GlyphAtlas::Add(int width, int height, const uint8_t* pixels, int pitch) {
    AtlasGlyph glyph;
    if (width <= 0 || height <= 0 || !pixels) return glyph;
    // A glyph larger than a page is clipped to it rather than lost
    width = std::min(width, m_pageSize - kPadding);
    height = std::min(height, m_pageSize - kPadding);
    int paddedW = width + kPadding, paddedH = height + kPadding;
    int x = 0, y = 0;
    int pageIndex = PageCount() - 1;
    if (pageIndex < 0 || !Place(m_pages[size_t(pageIndex)], paddedW, paddedH, x, y)) {
        Page fresh;
        fresh.pixels.assign(size_t(m_pageSize) * size_t(m_pageSize), 0);
        m_pages.push_back(std::move(fresh));
        pageIndex = PageCount() - 1;
        Place(m_pages[size_t(pageIndex)], paddedW, paddedH, x, y);
    }
    Page& page = m_pages[size_t(pageIndex)];
    for (int row = 0; row < height; ++row) {
        const uint8_t* src =
            pitch >= 0 ? pixels + size_t(row) * size_t(pitch) : pixels + size_t(height - 1 - row) * size_t(-pitch);
        std::memcpy(&page.pixels[size_t(y + row) * size_t(m_pageSize) + size_t(x)], src, size_t(width));
    }
    page.revision = ++m_revision;
    glyph.page = pageIndex;
    glyph.x = x;
    glyph.y = y;
    glyph.width = width;
    glyph.height = height;
    return glyph;
}

}  // namespace Engine
