/*
 * Packs glyph bitmaps into square one-byte-per-pixel pages. Add tries the current page, and when
 * Place finds no room OpenPage makes a new page or, at the limit, empties an old one. Each page
 * carries a last-use time for choosing which to empty, a revision that changes with its pixels and
 * an epoch that changes when it is emptied. A stored glyph is checked with Holds before use, and
 * MarkUsed keeps its page recent.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"

namespace Engine {

namespace {
// Free pixels around each glyph, so bilinear sampling never bleeds a neighbour in
constexpr int kPadding = 1;
}  // namespace

// At least one page is allowed, because PageToReuse needs one to choose from.
GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : m_pageSize(pageSize), m_maxPages(std::max(maxPages, 1)) {}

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

uint64_t GlyphAtlas::PageEpoch(int page) const {
    if (page < 0 || page >= PageCount()) return 0;
    return m_pages[size_t(page)].epoch;
}

bool GlyphAtlas::Holds(const AtlasGlyph& glyph) const {
    // An empty glyph has no pixels to lose
    if (glyph.width == 0 || glyph.height == 0) return true;
    // Emptying a page gives it a new epoch, so glyphs placed there earlier stop matching even
    // though their page index is still valid.
    return glyph.page >= 0 && glyph.page < PageCount() && m_pages[size_t(glyph.page)].epoch == glyph.epoch;
}

void GlyphAtlas::MarkUsed(int page) {
    if (page >= 0 && page < PageCount()) m_pages[size_t(page)].lastUse = ++m_useClock;
}

void GlyphAtlas::Clear() {
    m_pages.clear();
    // Makes the next Add open a page instead of indexing the emptied list.
    m_current = -1;
    ++m_generation;
}

// Picks the least recently used page that the callback has not marked, or the least recent of all
// when every page is marked. With last uses 5, 2 and 9 and page 1 marked, page 0 is chosen.
int GlyphAtlas::PageToReuse() const {
    std::vector<bool> inUse(m_pages.size(), false);
    if (m_pagesInUse) m_pagesInUse(inUse);
    int best = -1, fallback = 0;
    for (int i = 0; i < PageCount(); ++i) {
        uint64_t use = m_pages[size_t(i)].lastUse;
        if (use < m_pages[size_t(fallback)].lastUse) fallback = i;
        if (!inUse[size_t(i)] && (best < 0 || use < m_pages[size_t(best)].lastUse)) best = i;
    }
    return best >= 0 ? best : fallback;
}

int GlyphAtlas::OpenPage() {
    if (PageCount() < m_maxPages) {
        Page fresh;
        fresh.pixels.assign(size_t(m_pageSize) * size_t(m_pageSize), 0);
        m_pages.push_back(std::move(fresh));
        return PageCount() - 1;
    }
    int reused = PageToReuse();
    Log::Info("TEXT", "Glyph atlas full (" + std::to_string(PageCount()) + " pages); reusing page " +
                          std::to_string(reused) + ", the least recently used");
    Page& page = m_pages[size_t(reused)];
    // Padding is never written by Add, so old pixels left here would show up between new glyphs.
    std::fill(page.pixels.begin(), page.pixels.end(), uint8_t(0));
    page.shelves.clear();
    page.nextShelfY = 0;
    page.revision = ++m_revision;
    page.epoch = ++m_evictions;
    return reused;
}

// Shelf packing: a glyph goes on the first shelf tall enough (and not much taller, so small
// glyphs do not waste the rows of big ones); otherwise a new shelf opens under the last one
bool GlyphAtlas::Place(Page& page, int width, int height, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        // The shelf may be about a third taller than the glyph, with slack for small sizes: a
        // shelf of 21 takes heights from 15 to 21, as 15 * 4 = 60 reaches 21 * 3 - 4 = 59.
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
    // The new shelf takes the glyph's height for good and starts with the glyph's width already
    // used.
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
    // Leaving room for the padding means that a clipped glyph always fits an empty page, so the
    // second Place below needs no check.
    height = std::min(height, m_pageSize - kPadding);
    int paddedW = width + kPadding, paddedH = height + kPadding;
    int x = 0, y = 0;
    int pageIndex = m_current;
    if (pageIndex < 0 || !Place(m_pages[size_t(pageIndex)], paddedW, paddedH, x, y)) {
        pageIndex = OpenPage();
        m_current = pageIndex;
        Place(m_pages[size_t(pageIndex)], paddedW, paddedH, x, y);
    }
    Page& page = m_pages[size_t(pageIndex)];
    for (int row = 0; row < height; ++row) {
        // A negative pitch means the rows are stored bottom-up. At height 10 and pitch -16, row 0
        // is read from offset 144.
        const uint8_t* src =
            pitch >= 0 ? pixels + size_t(row) * size_t(pitch) : pixels + size_t(height - 1 - row) * size_t(-pitch);
        std::memcpy(&page.pixels[size_t(y + row) * size_t(m_pageSize) + size_t(x)], src, size_t(width));
    }
    // Tells whoever compares PageRevision that the pixels changed. The epoch stays, since glyphs
    // already on the page are untouched.
    page.revision = ++m_revision;
    page.lastUse = ++m_useClock;
    glyph.page = pageIndex;
    glyph.epoch = page.epoch;
    glyph.x = x;
    glyph.y = y;
    glyph.width = width;
    glyph.height = height;
    return glyph;
}

}  // namespace Engine
