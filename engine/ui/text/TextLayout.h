#pragma once
#include <glm/vec2.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Stand-in for the text layer while it is being written: the same interface, a plain
// box-glyph layout behind it (no fonts, no shaping)

namespace Engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextSettings {
    std::string font = "Default";   // family from assets/fonts/fonts.json; per-glyph fallback through its chain
    float fontSize = 36.0f;         // canvas units (reference pixels of the 1080x1920 canvas)
    bool autoSize = false;          // fit the rectangle between minSize and maxSize
    float minSize = 10.0f;
    float maxSize = 72.0f;
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = true;               // word wrap (script-aware: Thai/CJK break opportunities) at the rect width
    float lineSpacing = 1.0f;       // multiple of the font's line height
    float outlineWidth = 0.0f;      // canvas units; 0 = no outline glyphs
};

// One glyph image to draw. Rectangles are in canvas units relative to the text rectangle's
// top-left corner, y growing downwards; uv in [0,1] of the atlas page.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
    int page = 0;
    bool outline = false;           // outline quads come first, to be drawn under the fill
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    float fontSize = 0.0f;          // the size used (after auto-size)
    glm::vec2 inkMin{0}, inkMax{0}; // union of the quads' rectangles (what should be inked)
    int lineCount = 0;
    bool overflowed = false;        // did not fit the rectangle even at minSize
    bool missingGlyphs = false;     // some code point had no glyph in the whole fallback chain
};

// Single-channel (coverage) pages of PageSize() x PageSize() pixels. Revision grows whenever a
// page's pixels change, so the renderer re-uploads only changed pages.
class GlyphAtlas {
public:
    int PageCount() const;
    int PageSize() const;
    const uint8_t* PagePixels(int page) const;
    uint64_t PageRevision(int page) const;

private:
    friend class TextEngine;
    std::vector<uint8_t> m_pixels;
    uint64_t m_revision = 0;
};

class TextEngine {
public:
    static TextEngine& Instance();
    static void Reset();                              // tests: drop fonts, atlas and caches
    bool LoadFonts(const std::string& fontsDir);      // reads fontsDir/fonts.json; false + log on error
    // Shapes (HarfBuzz) and lays out utf8 in a rectangle of rectSize canvas units. pixelsPerUnit is
    // the canvas scale factor (screen pixels per canvas unit): glyphs are rasterised at
    // fontSize * pixelsPerUnit pixels so they are sharp on screen. Results for the same input are
    // cached, so an unchanged text costs a lookup.
    TextLayoutResult Layout(std::string_view utf8, const TextSettings& settings, glm::vec2 rectSize,
                            float pixelsPerUnit);
    GlyphAtlas& Atlas();

private:
    GlyphAtlas m_atlas;
};

} // namespace Engine
