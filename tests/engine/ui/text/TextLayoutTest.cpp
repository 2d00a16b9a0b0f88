// Line breaking, alignment, auto-size, the layout cache and the glyph atlas
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "engine/ui/text/LineBreaker.h"
#include "engine/ui/text/Shaper.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/TextRaster.h"

namespace {

using Engine::GlyphQuad;
using Engine::TextAlignH;
using Engine::TextAlignV;
using Engine::TextEngine;
using Engine::TextLayoutResult;
using Engine::TextSettings;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextEngine::Reset();
        ASSERT_TRUE(TextEngine::Instance().LoadFonts(TextEngine::DefaultFontsDir()));
    }
    void TearDown() override { TextEngine::Reset(); }

    static TextLayoutResult Lay(const std::string& text, const TextSettings& s, glm::vec2 rect, float scale = 1.0f) {
        return TextEngine::Instance().Layout(text, s, rect, scale);
    }
};

TextSettings Settings(float size, TextAlignH h = TextAlignH::Left, TextAlignV v = TextAlignV::Top) {
    TextSettings s;
    s.fontSize = size;
    s.alignH = h;
    s.alignV = v;
    return s;
}

TEST_F(TextLayoutTest, LinesBreakWhereEachScriptAllowsAndStayInsideTheWidth) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool wrap;
        int lines;
        bool overflowed;
    } cases[] = {
        {"fits on one line", "Hello world", 600, true, 1, false},
        {"word wrap", "Hello world again", 220, true, 2, false},
        {"forced breaks", "one\ntwo\r\nthree", 600, true, 3, false},
        {"empty lines count", "a\n\nb", 600, true, 3, false},
        {"no wrap overflows the width", "Hello world again and again", 220, false, 1, true},
        {"a word longer than the box is split", "Supercalifragilistic", 200, true, 2, false},
        {"Hindi wraps at spaces", "कृपया प्रतीक्षा करें", 200, true, 2, false},
        {"Thai without spaces breaks between clusters", "ภาษาไทยไม่มีช่องว่างระหว่างคำ", 150, true, 4, false},
        {"Chinese breaks between characters", "不要了不要了不要了不要了", 200, true, 3, false},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings(36);
        s.wrap = c.wrap;
        TextLayoutResult r = Lay(c.text, s, {c.width, 400});
        EXPECT_EQ(r.lineCount, c.lines) << c.name;
        EXPECT_EQ(r.overflowed, c.overflowed) << c.name;
        EXPECT_FALSE(r.missingGlyphs) << c.name;
        if (!c.overflowed) {
            EXPECT_LE(r.inkMax.x, c.width + 1.0f) << c.name;
        }
    }
}

TEST_F(TextLayoutTest, OddInputsLayOutSafely) {
    struct Case {
        const char* name;
        std::string text;
        float size;
        glm::vec2 rect;
        float scale;
        int lines;
    } cases[] = {
        {"empty", "", 36, {400, 100}, 1, 0},
        {"only spaces", "    ", 36, {400, 100}, 1, 1},
        {"only line feeds", "\n\n", 36, {400, 100}, 1, 3},
        {"a lone combining mark", "\u0301\u093F", 36, {400, 100}, 1, 1},
        {"no rectangle does not wrap", "a b c d e f", 36, {0, 0}, 1, 1},
        {"a size past what is rasterised", "Big", 2000, {4000, 3000}, 1, 1},
        {"a zero size", "tiny", 0, {400, 100}, 1, 1},
        {"a zero scale", "scale", 36, {400, 100}, 0, 1},
        {"a stray byte", "ab\xFF", 36, {400, 100}, 1, 1},
    };
    for (const Case& c : cases) {
        TextLayoutResult r = Lay(c.text, Settings(c.size), c.rect, c.scale);
        EXPECT_EQ(r.lineCount, c.lines) << c.name;
        for (const GlyphQuad& q : r.quads) {
            EXPECT_LE(q.min.x, q.max.x) << c.name;
            EXPECT_LE(q.min.y, q.max.y) << c.name;
        }
    }
    // Tabs and control characters draw no boxes
    EXPECT_EQ(Lay("a\tb\x01"
                  "c\x7F",
                  Settings(36), {400, 100})
                  .quads.size(),
              3u);
    EXPECT_FALSE(Lay("a\tb\x01"
                     "c",
                     Settings(36), {400, 100})
                     .missingGlyphs);

    // An oversized glyph is drawn at the size asked for, stretched from the largest bitmap
    TextLayoutResult big = Lay("I", Settings(2000), {4000, 4000});
    ASSERT_EQ(big.quads.size(), 1u);
    EXPECT_GT(big.quads[0].max.y - big.quads[0].min.y, 1000.0f);
}

TEST_F(TextLayoutTest, BreakOpportunitiesFollowTheScriptRules) {
    struct Case {
        const char32_t* text;
        size_t at;
        bool allowed;
    } cases[] = {
        {U"ab cd", 3, true},           // after a space
        {U"ab cd", 2, false},          // never before the space itself
        {U"abcd", 2, false},           // inside a word
        {U"不要了", 1, true},          // between ideographs
        {U"不，要", 1, false},         // never before closing punctuation
        {U"（不）", 1, false},         // never after opening punctuation
        {U"well-known", 5, true},      // after a hyphen
        {U"a -b", 3, false},           // a minus sign is no hyphen
        {U"ab\u200Bcd", 3, true},      // zero-width space
        {U"\u0915\u093F", 1, false},   // before a mark
        {U"\u0915 \u0964", 2, false},  // a Devanagari danda never starts a line
        {U"Quit ?", 5, false},         // nor a question mark after a space
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::CanBreakBefore(c.text, c.at), c.allowed) << "at " << c.at;

    // Splitting an overlong Thai run between clusters
    Case splits[] = {
        {U"ไทย", 1, false},                      // after the leading vowel ไ
        {U"ไทย", 2, true},  {U"กะทิ", 1, false},  // before the following vowel ะ
        {U"ทำ", 1, false},                       // before SARA AM
        {U"ทำไม", 2, true},
    };
    for (const Case& c : splits)
        EXPECT_EQ(Engine::CanSplitClustersBefore(c.text, c.at), c.allowed) << "split at " << c.at;
}

TEST_F(TextLayoutTest, AlignmentPlacesTheInkInTheRectangle) {
    const glm::vec2 rect{800, 300};
    struct Case {
        TextAlignH h;
        TextAlignV v;
    } cases[] = {{TextAlignH::Left, TextAlignV::Top},     {TextAlignH::Center, TextAlignV::Middle},
                 {TextAlignH::Right, TextAlignV::Bottom}, {TextAlignH::Center, TextAlignV::Top},
                 {TextAlignH::Right, TextAlignV::Middle}, {TextAlignH::Left, TextAlignV::Bottom}};
    for (const Case& c : cases) {
        TextLayoutResult r = Lay("Hello", Settings(48, c.h, c.v), rect);
        ASSERT_FALSE(r.quads.empty());
        float centreX = 0.5f * (r.inkMin.x + r.inkMax.x), centreY = 0.5f * (r.inkMin.y + r.inkMax.y);
        // Side bearings and the space between ink and line box are a few units at this size
        if (c.h == TextAlignH::Left) {
            EXPECT_NEAR(r.inkMin.x, 0.0f, 6.0f);
        }
        if (c.h == TextAlignH::Center) {
            EXPECT_NEAR(centreX, rect.x / 2, 2.0f);
        }
        if (c.h == TextAlignH::Right) {
            EXPECT_NEAR(r.inkMax.x, rect.x, 6.0f);
        }
        if (c.v == TextAlignV::Top) {
            EXPECT_NEAR(r.inkMin.y, 0.0f, 16.0f);
        }
        if (c.v == TextAlignV::Middle) {
            EXPECT_NEAR(centreY, rect.y / 2, 8.0f);
        }
        if (c.v == TextAlignV::Bottom) {
            EXPECT_NEAR(r.inkMax.y, rect.y, 16.0f);
        }
        EXPECT_GE(r.inkMin.x, 0.0f);
        EXPECT_GE(r.inkMin.y, 0.0f);
        EXPECT_LE(r.inkMax.x, rect.x);
        EXPECT_LE(r.inkMax.y, rect.y);
    }
}

// Thai vowels below the line and Devanagari's lower matras reach deeper than the Latin face's
// descender: the block grows to keep them in a rectangle of its own height
TEST_F(TextLayoutTest, MarksAboveAndBelowTheLineStayInsideTheRectangle) {
    const char* samples[] = {"ฎู ปุ่ ครู่", "कृ दू हृ", "Ég gý 不"};
    for (const char* text : samples) {
        TextSettings fit;
        fit.autoSize = true;
        fit.maxSize = 200;
        TextLayoutResult sized = Lay(text, fit, {2000, 100});
        for (TextAlignV v : {TextAlignV::Top, TextAlignV::Bottom}) {
            TextLayoutResult r = Lay(text, Settings(sized.fontSize, TextAlignH::Left, v), {2000, 100});
            EXPECT_GE(r.inkMin.y, -1.5f) << text;  // a pixel of snapping and antialiasing
            EXPECT_LE(r.inkMax.y, 101.5f) << text;
        }
    }
}

TEST_F(TextLayoutTest, LineSpacingMultipliesTheDistanceBetweenBaselines) {
    TextLayoutResult single = Lay("A\nA", Settings(40), {400, 600});
    TextSettings doubled = Settings(40);
    doubled.lineSpacing = 2.0f;
    TextLayoutResult twice = Lay("A\nA", doubled, {400, 600});
    ASSERT_EQ(single.quads.size(), 2u);
    ASSERT_EQ(twice.quads.size(), 2u);
    float step1 = single.quads[1].min.y - single.quads[0].min.y;
    float step2 = twice.quads[1].min.y - twice.quads[0].min.y;
    EXPECT_GT(step1, 40.0f);
    EXPECT_NEAR(step2, 2.0f * step1, 1.0f);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    const std::string text = "Do you want to quit the game?";
    struct Case {
        const char* name;
        glm::vec2 rect;
        float expectedMin, expectedMax;
        bool overflowed;
    } cases[] = {
        {"roomy box keeps the maximum", {2000, 400}, 72, 72, false},
        {"narrow box shrinks", {500, 200}, 20, 71, false},
        {"tiny box stops at the minimum", {40, 10}, 10, 10, true},
    };
    for (const Case& c : cases) {
        TextSettings s;
        s.autoSize = true;
        s.minSize = 10;
        s.maxSize = 72;
        TextLayoutResult r = Lay(text, s, c.rect);
        EXPECT_GE(r.fontSize, c.expectedMin) << c.name;
        EXPECT_LE(r.fontSize, c.expectedMax) << c.name;
        EXPECT_EQ(r.overflowed, c.overflowed) << c.name;
        if (c.overflowed) continue;
        EXPECT_LE(r.inkMax.x, c.rect.x + 1.0f) << c.name;
        EXPECT_LE(r.inkMax.y, c.rect.y + 1.0f) << c.name;
        // A little larger would not fit, or would split a word
        TextLayoutResult bigger = Lay(text, Settings(r.fontSize + 1.0f), c.rect);
        if (r.fontSize < 72.0f) {
            EXPECT_TRUE(bigger.overflowed || bigger.lineCount > r.lineCount) << c.name;
        }
    }
}

TEST_F(TextLayoutTest, AnUnchangedTextIsNotShapedOrRasterisedAgain) {
    TextEngine& engine = TextEngine::Instance();
    TextLayoutResult first = Lay("等级 12 हिन्दी ไทย", Settings(36), {800, 200}, 1.5f);
    uint64_t shapes = engine.ShapeCount();
    uint64_t revision = engine.Atlas().PageRevision(0);
    TextLayoutResult again = Lay("等级 12 हिन्दी ไทย", Settings(36), {800, 200}, 1.5f);
    EXPECT_EQ(engine.ShapeCount(), shapes);
    EXPECT_EQ(engine.Atlas().PageRevision(0), revision);
    ASSERT_EQ(again.quads.size(), first.quads.size());
    for (size_t i = 0; i < first.quads.size(); ++i) EXPECT_EQ(again.quads[i].uvMin, first.quads[i].uvMin);

    // Another rectangle or alignment lays out again from the same shaping
    Lay("等级 12 हिन्दी ไทย", Settings(36, TextAlignH::Right), {500, 300}, 1.5f);
    EXPECT_EQ(engine.ShapeCount(), shapes);
    EXPECT_EQ(engine.Atlas().PageRevision(0), revision);
}

// A score changing every frame fills the shaping cache until it starts over; a text of several
// paragraphs laid out just then keeps all of them (the cache never empties under its first ones)
TEST_F(TextLayoutTest, TheShapingCacheStartsOverWithoutLosingAParagraphBeingLaidOut) {
    const std::string text = "Best 12\nScore 345\nCoins 6789";
    TextLayoutResult fresh = Lay(text, Settings(24), {800, 300});
    TextEngine::Reset();
    for (int i = 0; i < 4095; ++i) Lay("Score " + std::to_string(i), Settings(24), {800, 300});
    TextLayoutResult full = Lay(text, Settings(24), {800, 300});
    EXPECT_EQ(full.lineCount, 3);
    ASSERT_EQ(full.quads.size(), fresh.quads.size());
    for (size_t i = 0; i < fresh.quads.size(); ++i) EXPECT_EQ(full.quads[i].min, fresh.quads[i].min) << i;
}

TEST_F(TextLayoutTest, TheAtlasReusesGlyphsAndChangesRevisionOnlyForNewOnes) {
    TextEngine& engine = TextEngine::Instance();
    TextLayoutResult aaa = Lay("aaa", Settings(30), {400, 100});
    ASSERT_EQ(aaa.quads.size(), 3u);
    EXPECT_EQ(aaa.quads[0].uvMin, aaa.quads[2].uvMin);
    uint64_t revision = engine.Atlas().PageRevision(0);
    EXPECT_GT(revision, 0u);

    Lay("a a", Settings(30), {400, 100});  // the same glyph at the same size
    EXPECT_EQ(engine.Atlas().PageRevision(0), revision);
    Lay("a", Settings(30.2f), {400, 100});  // sizes are quantised to whole pixels
    EXPECT_EQ(engine.Atlas().PageRevision(0), revision);
    Lay("ab", Settings(30), {400, 100});
    EXPECT_GT(engine.Atlas().PageRevision(0), revision);
    revision = engine.Atlas().PageRevision(0);
    Lay("a", Settings(30), {400, 100}, 2.0f);  // sharper on a denser screen: a new bitmap
    EXPECT_GT(engine.Atlas().PageRevision(0), revision);
}

// Whether every quad of a layout still finds ink where it points
bool InkUnderEveryQuad(const Engine::GlyphAtlas& atlas, const TextLayoutResult& layout) {
    int size = atlas.PageSize();
    for (const GlyphQuad& q : layout.quads) {
        const uint8_t* pixels = atlas.PagePixels(q.page);
        if (!pixels) return false;
        int x0 = int(q.uvMin.x * float(size)), x1 = int(q.uvMax.x * float(size));
        int y0 = int(q.uvMin.y * float(size)), y1 = int(q.uvMax.y * float(size));
        bool ink = false;
        for (int y = y0; y < y1 && !ink; ++y)
            for (int x = x0; x < x1 && !ink; ++x) ink = pixels[size_t(y) * size_t(size) + size_t(x)] > 0;
        if (!ink) return false;
    }
    return true;
}

// A full atlas reuses the page used least recently, one at a time, instead of starting over:
// a text laid out again between the others keeps its glyphs, the one left longest loses its page
TEST_F(TextLayoutTest, AFullAtlasReusesItsLeastRecentlyUsedPage) {
    TextEngine& engine = TextEngine::Instance();
    Engine::GlyphAtlas& atlas = engine.Atlas();
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    TextLayoutResult kept = Lay(text, Settings(300), {20000, 400});
    TextLayoutResult left = Lay(text, Settings(290), {20000, 400});
    uint64_t generation = atlas.Generation();
    uint64_t latest = 0;
    for (int page = 0; page < atlas.PageCount(); ++page) latest = std::max(latest, atlas.PageRevision(page));
    for (float size = 280; size > 150 && atlas.Evictions() == 0; size -= 10) {
        Lay(text, Settings(size), {20000, 400});
        Lay(text, Settings(300), {20000, 400});
    }
    ASSERT_GT(atlas.Evictions(), 0u);
    EXPECT_EQ(atlas.Generation(), generation) << "nothing started over";
    EXPECT_EQ(atlas.PageCount(), TextEngine::kMaxAtlasPages);
    EXPECT_TRUE(engine.IsCurrent(kept));
    EXPECT_TRUE(InkUnderEveryQuad(atlas, kept));
    EXPECT_FALSE(engine.IsCurrent(left)) << "its first page was the least recently used";
    bool rewritten = false;
    for (int page = 0; page < atlas.PageCount(); ++page) rewritten = rewritten || atlas.PageRevision(page) > latest;
    EXPECT_TRUE(rewritten);
    // Laid out again, the text left behind is drawn from where its glyphs are now
    TextLayoutResult back = Lay(text, Settings(290), {20000, 400});
    EXPECT_TRUE(engine.IsCurrent(back));
    EXPECT_TRUE(InkUnderEveryQuad(atlas, back));
    EXPECT_TRUE(engine.IsCurrent(kept));
}

TEST_F(TextLayoutTest, PackedGlyphsNeverOverlapAndAFullPageOpensAnother) {
    Engine::GlyphAtlas atlas(64);
    std::vector<uint8_t> bitmap(20 * 20, 200);
    std::vector<Engine::AtlasGlyph> placed;
    for (int i = 0; i < 12; ++i) placed.push_back(atlas.Add(20, 10 + (i % 3) * 5, bitmap.data(), 20));
    EXPECT_GE(atlas.PageCount(), 2);
    for (size_t a = 0; a < placed.size(); ++a) {
        EXPECT_LE(placed[a].x + placed[a].width, 64);
        EXPECT_LE(placed[a].y + placed[a].height, 64);
        for (size_t b = a + 1; b < placed.size(); ++b) {
            if (placed[a].page != placed[b].page) continue;
            bool apart = placed[a].x + placed[a].width <= placed[b].x || placed[b].x + placed[b].width <= placed[a].x ||
                         placed[a].y + placed[a].height <= placed[b].y || placed[b].y + placed[b].height <= placed[a].y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    }
    // Once no shelf can open, a small glyph still fits on a taller shelf of the last page
    int pages = atlas.PageCount();
    Engine::AtlasGlyph small = atlas.Add(4, 4, bitmap.data(), 20);
    EXPECT_EQ(atlas.PageCount(), pages);
    EXPECT_EQ(small.page, pages - 1);
    const Engine::AtlasGlyph& g = placed.back();
    EXPECT_EQ(atlas.PagePixels(g.page)[size_t(g.y) * 64 + size_t(g.x)], 200);
    EXPECT_EQ(atlas.PageRevision(atlas.PageCount()), 0u);  // out of range
    EXPECT_EQ(atlas.Add(0, 0, nullptr, 0).width, 0);
}

TEST_F(TextLayoutTest, OutlineGlyphsComeFirstAndSurroundTheirFill) {
    TextSettings s = Settings(48);
    s.outlineWidth = 3.0f;
    TextLayoutResult r = Lay("Go 不", s, {600, 200});
    ASSERT_EQ(r.quads.size() % 2, 0u);
    size_t half = r.quads.size() / 2;
    ASSERT_GT(half, 0u);
    for (size_t i = 0; i < half; ++i) {
        const GlyphQuad& outline = r.quads[i];
        const GlyphQuad& fill = r.quads[half + i];
        EXPECT_TRUE(outline.outline);
        EXPECT_FALSE(fill.outline);
        EXPECT_NEAR(fill.min.x - outline.min.x, 3.0f, 1.0f);
        EXPECT_NEAR(outline.max.y - fill.max.y, 3.0f, 1.0f);
    }
}

// What the layout says is inked is what a blit of its quads inks, for each script
TEST_F(TextLayoutTest, TheBlittedPictureInksInsideTheReportedInk) {
    const char* samples[] = {"不要了", "नमस्ते दुनिया", "สวัสดีชาวโลก", "Quit?"};
    for (const char* text : samples) {
        glm::vec2 rect{600, 200};
        TextLayoutResult r = Lay(text, Settings(48, TextAlignH::Center, TextAlignV::Middle), rect, 1.0f);
        Engine::TextRaster raster = Engine::RasterizeLayout(r, TextEngine::Instance().Atlas(), rect, 1.0f);
        int inked = 0, outside = 0;
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x) {
                if (raster.FillAt(x, y) < 128) continue;
                ++inked;
                outside += x + 1 < r.inkMin.x || x > r.inkMax.x + 1 || y + 1 < r.inkMin.y || y > r.inkMax.y + 1;
            }
        EXPECT_GT(inked, 500) << text;
        EXPECT_EQ(outside, 0) << text;
    }
}

}  // namespace
