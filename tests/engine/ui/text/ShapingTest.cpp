// Shaping and font fallback against what HarfBuzz's own hb-shape gives for the shipped fonts
#include <gtest/gtest.h>
#include <hb.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/Shaper.h"
#include "engine/ui/text/TextLayout.h"

namespace {

using Engine::FontLibrary;
using Engine::TextEngine;

class ShapingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_fonts.Load(TextEngine::DefaultFontsDir(), error)) << error;
        TextEngine::Reset();
        ASSERT_TRUE(TextEngine::Instance().LoadFonts(TextEngine::DefaultFontsDir()));
    }
    void TearDown() override { TextEngine::Reset(); }

    // The paragraph shaped with a family's chain, written as hb-shape prints it
    // ("gid=cluster@x,y+advance|..." in font units, offsets only where not zero)
    std::string Shaped(const std::string& utf8, Engine::WordShapeCache* words = nullptr,
                       const std::string& family = "Default") {
        std::u32string text = Engine::DecodeUtf8(utf8);
        Engine::ShapedParagraph shaped = Engine::ShapeParagraph(text, *m_fonts.Chain(family), m_fonts, words);
        std::string out = "[";
        for (const Engine::ShapedGlyph& g : shaped.glyphs) {
            float em = float(m_fonts.Face(g.face).unitsPerEm);
            if (out.size() > 1) out += "|";
            out += "gid" + std::to_string(g.glyphId) + "=" + std::to_string(g.cluster);
            long x = std::lround(g.offsetX * em), y = std::lround(g.offsetY * em);
            if (x != 0 || y != 0) out += "@" + std::to_string(x) + "," + std::to_string(y);
            out += "+" + std::to_string(std::lround(g.advance * em));
        }
        return out + "]";
    }

    FontLibrary m_fonts;
};

// Recorded with `hb-shape FONT TEXT --language=.. --script=..` on the files in assets/fonts:
// the Devanagari i-matra (gid604) moves before its consonant cluster, conjuncts (क्ष, स्त्र)
// become single glyphs, the reph and anusvara sit as marks; Thai tone marks and SARA AM
// decompose and stack over their bases with mark offsets.
TEST_F(ShapingTest, ComplexScriptsShapeAsHarfBuzzShapesTheFontsThemselves) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"हिन्दी", "[gid604=0+294|gid59=0+570|gid199=2+329|gid40=4+558|gid650=4+294]"},
        {"क्षत्रिय", "[gid176=0+793|gid604=3+294|gid266=3+601|gid49=7+635]"},
        {"स्त्री", "[gid212=0+474|gid266=2+601|gid66=2+294]"},
        {"कृपया प्रतीक्षा करें",
         "[gid23=0+823|gid69=0@-228,0+0|gid44=2+613|gid49=3+635|gid64=3+294|gid1=5+260|gid271=6+613|gid38=9+624|"
         "gid66=9+294|gid176=11+793|gid64=11+294|gid1=15+260|gid23=16+823|gid50=17+438|gid446=17+0]"},
        {"น้ำ", "[gid66=0+646|gid54=0+0|gid44=0@-30,0+0|gid81=0+435]"},
        {"ที่นี่", "[gid112=0+644|gid89=0@-16,4+0|gid39=0@-16,4+0|gid66=3+646|gid89=3@-2,4+0|gid39=3@-2,4+0]"},
        {"กรุณารอสักครู่",
         "[gid26=0+624|gid76=1+518|gid92=1@-9,0+0|gid65=3+937|gid81=4+435|gid76=5+518|gid67=6+593|gid105=7+602|"
         "gid40=7@6,0+0|gid26=9+624|gid23=10+646|gid76=11+518|gid98=11@-9,0+0|gid37=11@11,0+0]"},
        {"不要了", "[gid340=0+1000|gid769=1+1000|gid360=2+1000]"},
        {"等级 ", "[gid716=0+1000|gid730=1+1000|gid1=2+227]"},
        // Latin ligatures come from the Latin face: "ffi" is one glyph for three code points
        {"Office fit", "[gid48=0+796|gid621=1+1079|gid68=4+514|gid70=5+591|gid1=6+260|gid619=7+692|gid85=9+434]"},
    };
    Engine::WordShapeCache words;
    for (const Case& c : cases) {
        EXPECT_EQ(Shaped(c.text), c.expected) << c.text;
        // Word by word, through a cold and then a warm cache, the glyphs are the same
        EXPECT_EQ(Shaped(c.text, &words), c.expected) << c.text;
        EXPECT_EQ(Shaped(c.text, &words), c.expected) << c.text;
    }
    EXPECT_EQ(Shaped("fit Office fit", &words),
              "[gid619=0+692|gid85=2+434|gid1=3+260|gid48=4+796|gid621=5+1079|gid68=8+514|gid70=9+591|gid1=10+260|"
              "gid619=11+692|gid85=13+434]");
}

// Numbers are put together from their digits' own glyphs, without HarfBuzz, where no lookup of
// the face reads them: every pair of those characters, in every context a score is drawn in,
// comes out exactly as HarfBuzz shapes it
TEST_F(ShapingTest, ContextFreeWordsComeOutAsHarfBuzzShapesThem) {
    const std::string chars = "0123456789.,:;-+%/()#";
    for (const char* family : {"Default", "Regular"}) {
        // The Latin faces kern and ligate letters, never digits: those are all context-free
        int latin = m_fonts.Chain(family)->front();
        Engine::ContextFreeGlyphs contextFree =
            Engine::FindContextFreeGlyphs(latin, m_fonts.Face(latin), HB_SCRIPT_LATIN);
        for (char digit = '0'; digit <= '9'; ++digit) EXPECT_NE(contextFree.glyphId[size_t(digit)], 0u) << digit;
        Engine::WordShapeCache words;
        EXPECT_EQ(Shaped("1234567890", &words, family), Shaped("1234567890", nullptr, family));
        EXPECT_EQ(words.Size(), 0u) << "digits went through HarfBuzz";

        for (const char* prefix : {"", "Score ", "x", "等级 ", "नमस्ते ", "ไทย "}) {
            for (char a : chars)
                for (char b : chars) {
                    std::string text = prefix + std::string{a, b};
                    ASSERT_EQ(Shaped(text, &words, family), Shaped(text, nullptr, family)) << family << " " << text;
                }
            for (const char* number : {"12:30", "-5%", "(+1,234.5)", "#7/10", "3x"}) {
                std::string text = prefix + std::string(number);
                EXPECT_EQ(Shaped(text, &words, family), Shaped(text, nullptr, family)) << family << " " << text;
            }
        }
    }
}

TEST_F(ShapingTest, EachCodePointFallsBackToTheFirstFaceThatHasIt) {
    struct Case {
        const char* text;
        std::vector<const char*> faces;  // per code point
    } cases[] = {
        {"Go", {"NotoSans-Bold", "NotoSans-Bold"}},
        // The space and the digit stay with the face of the text around them
        {"नमस्ते 5",
         {"NotoSansDevanagari-Bold", "NotoSansDevanagari-Bold", "NotoSansDevanagari-Bold", "NotoSansDevanagari-Bold",
          "NotoSansDevanagari-Bold", "NotoSansDevanagari-Bold", "NotoSansDevanagari-Bold", "NotoSansDevanagari-Bold"}},
        {"ไทย", {"NotoSansThai-Bold", "NotoSansThai-Bold", "NotoSansThai-Bold"}},
        // The CJK subset has no digits: they go back to the Latin face
        {"等级 7", {"NotoSansCJKsc-Bold", "NotoSansCJKsc-Bold", "NotoSansCJKsc-Bold", "NotoSans-Bold"}},
        {"a不b", {"NotoSans-Bold", "NotoSansCJKsc-Bold", "NotoSans-Bold"}},
    };
    TextEngine& engine = TextEngine::Instance();
    for (const Case& c : cases) {
        std::vector<int> faces = engine.FallbackFaces(c.text);
        ASSERT_EQ(faces.size(), c.faces.size()) << c.text;
        for (size_t i = 0; i < faces.size(); ++i)
            EXPECT_EQ(engine.FaceName("Default", faces[i]), c.faces[i]) << c.text << " at " << i;
    }
    std::vector<int> regular = engine.FallbackFaces("ก", "Regular");
    EXPECT_EQ(engine.FaceName("Regular", regular[0]), "NotoSansThai-Regular");
}

// The CJK face is a subset: a Chinese text added to the game without running
// scripts/subset-fonts.sh again would draw empty boxes
TEST_F(ShapingTest, EveryChineseCharacterInTheGamesFilesHasAGlyph) {
    namespace fs = std::filesystem;
    const fs::path root = SLASHWAY_SOURCE_DIR;
    const std::set<std::string> skipped = {".git", "tests", "fonts", "scripts", "bench", "fuzz"};
    std::set<char32_t> used;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string name = it->path().filename().string();
        if (it->is_directory() && (skipped.count(name) || name.rfind("build", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".json" && ext != ".h" && ext != ".cpp")) continue;
        std::stringstream text;
        text << std::ifstream(it->path(), std::ios::binary).rdbuf();
        for (char32_t cp : Engine::DecodeUtf8(text.str()))
            if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x3000 && cp <= 0x303F))
                used.insert(cp);
    }
    for (char32_t cp : used) {
        std::u32string one(1, cp);
        bool missing = false;
        Engine::ItemiseRuns(one, *m_fonts.Chain("Default"), m_fonts, missing);
        EXPECT_FALSE(missing) << "U+" << std::hex << uint32_t(cp) << " has no glyph: run scripts/subset-fonts.sh";
    }
}

TEST_F(ShapingTest, MissingGlyphsAreFlaggedOnlyWhenNoFaceOfTheChainHasThem) {
    struct Case {
        const char* text;
        bool missing;
    } cases[] = {
        {"Play", false},     {"खेलें", false},       {"เล่น", false},
        {"不要了", false},   {"a\u200Db", false}, {"\xF0\x9F\x98\x80", true},  // an emoji
        {"한국어", true},                                                      // Hangul is not shipped
        {"ok \u2603", true},
    };
    for (const Case& c : cases) {
        Engine::TextLayoutResult r = TextEngine::Instance().Layout(c.text, {}, {800, 200}, 1.0f);
        EXPECT_EQ(r.missingGlyphs, c.missing) << c.text;
    }
}

TEST_F(ShapingTest, MalformedUtf8DecodesToReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE0\xA4\xB9", U"\u0939"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC0\xAF", U"\uFFFD"},          // overlong
        {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
        {"\xE0\xA4", U"\uFFFD"},          // cut short
        {"\x80\x80x", U"\uFFFD\uFFFDx"},  // stray continuation bytes
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::DecodeUtf8(c.bytes), c.expected);
}

TEST_F(ShapingTest, ABrokenFontsFileIsReportedAndTheLoadedFontsStay) {
    std::string error;
    EXPECT_FALSE(TextEngine::CheckFonts("/nonexistent", error));
    EXPECT_NE(error.find("fonts.json"), std::string::npos);
    EXPECT_FALSE(TextEngine::Instance().LoadFonts("/nonexistent"));
    EXPECT_FALSE(TextEngine::Instance().Layout("still drawn", {}, {800, 200}, 1.0f).quads.empty());
}

}  // namespace
