#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct hb_buffer_t hb_buffer_t;

namespace Engine {

class FontLibrary;

// A shaped glyph, in ems of its face (multiply by the font size for canvas units)
struct ShapedGlyph {
    int face = 0;  // index in the font library
    uint32_t glyphId = 0;
    uint32_t cluster = 0;  // index of the first code point of the paragraph it draws
    float advance = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;  // y up, as HarfBuzz gives it
};

// One paragraph (no line feeds) shaped run by run, in logical order
struct ShapedParagraph {
    std::vector<ShapedGlyph> glyphs;
    bool missingGlyphs = false;
};

// UTF-8 to code points; malformed bytes become U+FFFD, so bad input still lays out
std::u32string DecodeUtf8(std::string_view utf8);
// The same into out, whose storage is reused
void DecodeUtf8(std::string_view utf8, std::u32string& out);

// A run of code points [start, end) drawn by one face in one script
struct TextRun {
    uint32_t start = 0, end = 0;
    int chainIndex = 0;   // position of the face in the family's fallback chain
    uint32_t script = 0;  // hb_script_t
};

// Splits a paragraph into runs by script and by face: each code point goes to the first face of
// the chain that has it; marks, joiners and neutral characters stay with what precedes them
// where that face has them. missing is set when some code point has no face at all.
std::vector<TextRun> ItemiseRuns(std::u32string_view text, const std::vector<int>& chain, const FontLibrary& fonts,
                                 bool& missing);

struct FontFace;

// The ASCII characters of a face, in one script, that shape to their own glyph and advance
// whatever stands around them: no substitution or positioning lookup of the face's shaping plan
// touches their glyphs. A word made only of them (a score, a time) is put together from these
// without HarfBuzz, exactly as HarfBuzz would shape it.
struct ContextFreeGlyphs {
    int face = -1;
    uint32_t script = 0;
    std::array<uint32_t, 128> glyphId{};  // 0: not context-free
    std::array<float, 128> advance{};     // ems

    // The glyphs of text, clusters counted from `cluster`; false (out untouched) when some
    // character of it is not context-free
    bool Compose(std::u32string_view text, uint32_t cluster, std::vector<ShapedGlyph>& out) const;
};
// Works out a face's context-free characters for a script; none for scripts whose shaper
// reorders or regroups characters, or for faces HarfBuzz shapes with AAT or a legacy kern table
ContextFreeGlyphs FindContextFreeGlyphs(int faceIndex, const FontFace& face, uint32_t script);

// Shaped words by face, script and text, so a label whose number changes shapes only the number
// again. Words are shaped on their own: none of the game's scripts shapes across a space. Words
// of context-free characters (digits, simple punctuation) are put together without shaping and
// are not stored.
class WordShapeCache {
public:
    WordShapeCache();
    ~WordShapeCache();
    WordShapeCache(const WordShapeCache&) = delete;
    WordShapeCache& operator=(const WordShapeCache&) = delete;

    const std::vector<ShapedGlyph>* Find(const std::u32string& key) const;
    void Store(std::u32string key, std::vector<ShapedGlyph> glyphs);
    size_t Size() const { return m_words.size(); }
    const ContextFreeGlyphs& ContextFree(int faceIndex, const FontFace& face, uint32_t script);
    // A shaping buffer kept from call to call
    hb_buffer_t* Buffer();

private:
    std::unordered_map<std::u32string, std::vector<ShapedGlyph>> m_words;
    std::vector<ContextFreeGlyphs> m_contextFree;
    hb_buffer_t* m_buffer = nullptr;
};

// Shapes every run with HarfBuzz: whole runs with the paragraph as context, or word by word
// through the cache when one is given
ShapedParagraph ShapeParagraph(std::u32string_view text, const std::vector<int>& chain, const FontLibrary& fonts,
                               WordShapeCache* words = nullptr);

}  // namespace Engine
