#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/text/Shaper.h"
#include "engine/ui/text/TextLayout.h"

namespace Engine {

struct ParagraphInput {
    std::u32string_view text;
    const ShapedParagraph* shaped = nullptr;
};

// In ems: the highest and lowest the text's faces reach, and the first face's line height
struct FontMetrics {
    float ascender = 0.8f, descender = -0.2f, lineHeight = 1.2f;
};

// A glyph at its pen position (canvas units from the rectangle's top-left, y down, on the baseline)
struct PlacedGlyph {
    int face = 0;
    uint32_t glyphId = 0;
    float x = 0.0f, y = 0.0f;
};

struct LineLayout {
    float fontSize = 0.0f;
    std::vector<float> lineWidths;  // without trailing spaces
    glm::vec2 blockSize{0};
    std::vector<PlacedGlyph> glyphs;
    bool overflowed = false;
    // A word of a spaced script had to be split to fit the width
    bool brokeWord = false;
    size_t LineCount() const { return lineWidths.size(); }
};

// Whether a line may end before text[i]: after spaces, around CJK characters (not before closing
// or after opening punctuation), after hyphens and zero-width spaces
bool CanBreakBefore(std::u32string_view text, size_t i);
// Whether a word too long for its line may be split before text[i] (a cluster start): not after
// a Thai leading vowel (เ แ โ ใ ไ) nor before a following vowel or repetition mark
bool CanSplitClustersBefore(std::u32string_view text, size_t i);

// Breaks the paragraphs into lines at rectSize.x (a width of 0 or less does not wrap), picks the
// size (auto-size: the largest in [minSize, maxSize] that fits, found by bisection) and places
// every glyph with the alignment
LineLayout FitText(const std::vector<ParagraphInput>& paragraphs, const FontMetrics& metrics,
                   const TextSettings& settings, glm::vec2 rectSize);

}  // namespace Engine
