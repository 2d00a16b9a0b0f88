#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextSettings {
    std::string font = "Default";  // family from assets/fonts/fonts.json; per-glyph fallback through its chain
    float fontSize = 36.0f;        // canvas units (reference pixels of the 1080x1920 canvas)
    bool autoSize = false;         // fit the rectangle between minSize and maxSize
    float minSize = 10.0f;
    float maxSize = 72.0f;
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = true;           // word wrap (script-aware: Thai/CJK break opportunities) at the rect width
    float lineSpacing = 1.0f;   // multiple of the font's line height
    float outlineWidth = 0.0f;  // canvas units; 0 = no outline glyphs
};

// One glyph image to draw. Rectangles are in canvas units relative to the text rectangle's
// top-left corner, y growing downwards; uv in [0,1] of the atlas page.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
    int page = 0;
    bool outline = false;  // outline quads come first, to be drawn under the fill
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    float fontSize = 0.0f;           // the size used (after auto-size)
    glm::vec2 inkMin{0}, inkMax{0};  // union of the quads' rectangles (what should be inked)
    int lineCount = 0;
    bool overflowed = false;       // did not fit the rectangle even at minSize
    bool missingGlyphs = false;    // some code point had no glyph in the whole fallback chain
    glm::vec2 blockSize{0};        // widest line and height of the lines' boxes, canvas units
    uint64_t atlasGeneration = 0;  // the atlas generation the quads' uvs belong to
    uint64_t atlasEvictions = 0;   // pages the atlas had reused when the quads were made
};

// Where a rasterised glyph sits in the atlas, in pixels of its page. bearing is the offset of
// the bitmap's top-left corner from the pen position (x right, y up, FreeType's convention).
struct AtlasGlyph {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int bearingX = 0, bearingY = 0;
    uint64_t epoch = 0;  // its page's epoch when it was placed
};

// Single-channel (coverage) pages of PageSize() x PageSize() pixels. Revision grows whenever a
// page's pixels change, so the renderer re-uploads only changed pages. Once `maxPages` pages are
// full, the least recently used page that no shown text draws from is wiped and filled again
// (every page in use: the least recently used of all); its epoch grows, so whoever kept glyphs
// of it knows they are gone.
class GlyphAtlas {
public:
    // Marks in `inUse` (one entry per page) the pages that what is on screen draws from
    using PagesInUseQuery = void (*)(std::vector<bool>& inUse);

    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);

    int PageCount() const;
    int PageSize() const;
    const uint8_t* PagePixels(int page) const;
    uint64_t PageRevision(int page) const;

    // Copies a coverage bitmap (rows from the top, `pitch` bytes apart) into a free spot; a new
    // page opens when the current ones are full. An empty bitmap takes no room.
    AtlasGlyph Add(int width, int height, const uint8_t* pixels, int pitch);
    // A glyph of `page` was drawn or laid out again: the page is the last to be reused
    void MarkUsed(int page);
    void SetPagesInUseQuery(PagesInUseQuery query) { m_pagesInUse = query; }
    // Grows each time the page is wiped for reuse; 0 for a page never reused
    uint64_t PageEpoch(int page) const;
    // Pages wiped for reuse so far
    uint64_t Evictions() const { return m_evictions; }
    // Whether the glyph's pixels are still where it says (its page not reused since)
    bool Holds(const AtlasGlyph& glyph) const;
    // Drops every page (fonts reloaded, the atlas grew too large). Revisions stay increasing
    // across it, and the generation grows, so layouts made before are known to be stale.
    void Clear();
    uint64_t Generation() const { return m_generation; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    struct Page {
        std::vector<uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        uint64_t revision = 0;
        uint64_t epoch = 0;
        uint64_t lastUse = 0;
    };
    bool Place(Page& page, int width, int height, int& x, int& y);
    // A page to fill from empty: a new one while there may be more, else one wiped for reuse
    int OpenPage();
    int PageToReuse() const;

    int m_pageSize;
    int m_maxPages;
    std::vector<Page> m_pages;
    int m_current = -1;
    PagesInUseQuery m_pagesInUse = nullptr;
    uint64_t m_revision = 0;
    uint64_t m_generation = 1;
    uint64_t m_evictions = 0;
    uint64_t m_useClock = 0;
};

class FontLibrary;
class WordShapeCache;
struct ShapedParagraph;
struct LineLayout;

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    static TextEngine& Instance();
    static void Reset();                          // tests: drop fonts, atlas and caches
    bool LoadFonts(const std::string& fontsDir);  // reads fontsDir/fonts.json; false + log on error
    // Shapes (HarfBuzz) and lays out utf8 in a rectangle of rectSize canvas units. pixelsPerUnit is
    // the canvas scale factor (screen pixels per canvas unit): glyphs are rasterised at
    // fontSize * pixelsPerUnit pixels so they are sharp on screen. Results for the same input are
    // cached, so an unchanged text costs a lookup.
    TextLayoutResult Layout(std::string_view utf8, const TextSettings& settings, glm::vec2 rectSize,
                            float pixelsPerUnit);
    GlyphAtlas& Atlas();
    // Pages the atlas may fill before it reuses its least recently used one
    static constexpr int kMaxAtlasPages = 8;
    // Whether a layout's quads still point at their glyphs: same generation, and none of the
    // pages they sample reused since it was made
    bool IsCurrent(const TextLayoutResult& layout) const;

    // The shipped fonts (assets/fonts), loaded by the first Layout when LoadFonts was not called
    static std::string DefaultFontsDir();
    // Opens every face of fontsDir/fonts.json without touching the loaded fonts; false with the
    // reason when a face or family is broken
    static bool CheckFonts(const std::string& fontsDir, std::string& error);
    bool HasFamily(const std::string& family) const;
    // Index in the family's fallback chain of the face that draws each code point of utf8
    // (-1: none has it). For tests and tools that check the fallback.
    std::vector<int> FallbackFaces(std::string_view utf8, const std::string& family = "Default");
    // Name of a face in the fonts file ("NotoSansThai-Bold")
    std::string FaceName(const std::string& family, int chainIndex) const;
    // How many times text was shaped since the last Reset (the cache keeps this low)
    uint64_t ShapeCount() const { return m_shapeCount; }

private:
    const ShapedParagraph& Shape(std::u32string_view paragraph, const std::string& family);
    bool EnsureFonts();
    void EmitQuads(const LineLayout& lines, const TextSettings& settings, float pixelsPerUnit,
                   TextLayoutResult& result);

    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<WordShapeCache> m_words;
    GlyphAtlas m_atlas;
    std::unordered_map<std::string, std::unique_ptr<ShapedParagraph>> m_shaped;
    std::unordered_map<std::string, TextLayoutResult> m_layouts;
    uint64_t m_shapeCount = 0;
    bool m_triedDefault = false;
};

}  // namespace Engine
