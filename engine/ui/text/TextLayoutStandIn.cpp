/*
 * Lays text out on a single line without fonts or shaping, turning each code point other than a
 * space into an equal box that samples the whole of one fully covered atlas page. Instance fills
 * that page on first use, so the atlas has to be reached through it. Layout only does arithmetic
 * on its arguments and keeps nothing between calls.
 */
#include <algorithm>

#include <glm/glm.hpp>

#include "engine/ui/text/TextLayout.h"

namespace Engine {
namespace {
constexpr int kPageSize = 8;
}

int GlyphAtlas::PageCount() const { return 1; }
int GlyphAtlas::PageSize() const { return kPageSize; }
const uint8_t* GlyphAtlas::PagePixels(int) const { return m_pixels.data(); }
uint64_t GlyphAtlas::PageRevision(int) const { return m_revision; }

TextEngine& TextEngine::Instance() {
    static TextEngine engine;
    // An empty buffer marks the first call; later calls leave pixels and revision alone.
    if (engine.m_atlas.m_pixels.empty()) {
        engine.m_atlas.m_pixels.assign(kPageSize * kPageSize, 255);
        engine.m_atlas.m_revision = 1;
    }
    return engine;
}

// The pixels stay; the higher revision makes a renderer that compares revisions upload the page
// again.
void TextEngine::Reset() { Instance().m_atlas.m_revision++; }

bool TextEngine::LoadFonts(const std::string&) { return true; }

GlyphAtlas& TextEngine::Atlas() { return m_atlas; }

// Every code point a box of 0.6 x 0.7 em on a line of 1.2 em, no wrapping
TextLayoutResult TextEngine::Layout(std::string_view utf8, const TextSettings& settings, glm::vec2 rectSize, float) {
    TextLayoutResult result;
    result.fontSize = settings.fontSize;
    const float size = settings.fontSize, advance = size * 0.6f, line = size * 1.2f * settings.lineSpacing;
    int glyphs = 0;
    // UTF-8 continuation bytes look like 10xxxxxx, so skipping them counts a two-byte character
    // once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++glyphs;
    float width = float(glyphs) * advance;
    // At size 10, three code points are 18 wide, so centred in 100 units they start at 41. Wider
    // text than the rectangle starts at a negative x unless left-aligned.
    float x = settings.alignH == TextAlignH::Left ? 0.0f
              : settings.alignH == TextAlignH::Right ? rectSize.x - width
                                                     : (rectSize.x - width) * 0.5f;
    float y = settings.alignV == TextAlignV::Top ? 0.0f
              : settings.alignV == TextAlignV::Bottom ? rectSize.y - line
                                                      : (rectSize.y - line) * 0.5f;
    size_t i = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;
        if (c != ' ') {
            GlyphQuad q;
            q.min = {x + float(i) * advance + size * 0.05f, y + size * 0.25f};
            q.max = {q.min.x + size * 0.5f, q.min.y + size * 0.7f};
            q.uvMin = {0.0f, 0.0f};
            q.uvMax = {1.0f, 1.0f};
            result.quads.push_back(q);
        }
        // Spaces advance the index too, which leaves their gap before the next box.
        ++i;
    }
    result.lineCount = glyphs > 0 ? 1 : 0;
    if (!result.quads.empty()) {
        result.inkMin = result.quads.front().min;
        result.inkMax = result.quads.front().max;
        for (const GlyphQuad& q : result.quads) {
            result.inkMin = glm::min(result.inkMin, q.min);
            result.inkMax = glm::max(result.inkMax, q.max);
        }
    }
    result.overflowed = width > rectSize.x || line > rectSize.y;
    return result;
}

}  // namespace Engine
