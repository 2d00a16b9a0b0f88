/*
 * Breaks shaped paragraphs into lines, picks a font size and gives the glyphs their positions.
 * FitText first groups the glyphs into cluster units measured in ems; these do not depend on the
 * size, so a trial size just reruns BreakLines with another width in ems and asks Fits about the
 * result. Once a size is settled, the placement loop follows each line's unit range back to the
 * glyphs of its paragraph and scales them.
 */
#include "engine/ui/text/LineBreaker.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Slack for float sums, so a text measured exactly as wide as its box still fits
constexpr float kEpsilon = 1e-3f;

// Spaces a line may end after. U+2007 is excluded because it is a non-breaking space; U+00A0 is
// absent for the same reason.
bool IsBreakSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007);
}

bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FDF) || (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Closing punctuation and the like, which must not start a line
bool IsNoBreakBefore(char32_t cp) {
    // Code points below 0x80 are decided here and do not reach the table, so a new ASCII closer
    // has to be added to this test.
    if (cp < 0x80)
        return cp == '!' || cp == ')' || cp == ',' || cp == '.' || cp == ':' || cp == ';' || cp == '?' || cp == ']' ||
               cp == '}';
    static constexpr std::u32string_view kClosing =
        U"!),.:;?]}"
        U"\u00BB\u0964\u0965\u0E2F\u0E46\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u30FC"
        U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\u3005\u309D\u309E\u30FD\u30FE";
    return kClosing.find(cp) != std::u32string_view::npos;
}

// Opening punctuation, which must not end a line
bool IsNoBreakAfter(char32_t cp) {
    if (cp < 0x80) return cp == '(' || cp == '[' || cp == '{';
    static constexpr std::u32string_view kOpening =
        U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF3B\uFF5B";
    return kOpening.find(cp) != std::u32string_view::npos;
}

bool IsMark(char32_t cp) {
    if (cp < 0x0300) return false;  // no marks before the combining diacritics block
    hb_unicode_general_category_t c = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
    return c == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || c == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           c == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Scripts written without spaces between words: a line may break between any two clusters
bool IsUnspacedScript(char32_t cp) {
    // BreakLines asks this about the first code point after a forced split: in these scripts such
    // a split does not count as a broken word.
    hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), cp);
    return s == HB_SCRIPT_THAI || s == HB_SCRIPT_LAO || s == HB_SCRIPT_KHMER || s == HB_SCRIPT_MYANMAR ||
           s == HB_SCRIPT_HAN || s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA;
}

// Glyphs of one cluster: the smallest piece a line break may not split
struct Unit {
    uint32_t cpStart = 0;
    size_t glyphStart = 0, glyphEnd = 0;
    float advance = 0.0f;  // ems
    bool space = false;
    bool breakBefore = false;
};

// Adjacent glyphs with the same cluster value merge into one unit, which relies on the shaper
// keeping a cluster's glyphs together. Glyphs with clusters 0, 0, 2 over three code points give
// two units: glyphs [0, 2) for code points 0 and 1, and glyph 2 for code point 2.
void BuildUnits(const ParagraphInput& p, std::vector<Unit>& units) {
    units.clear();
    const auto& glyphs = p.shaped->glyphs;
    units.reserve(glyphs.size());
    for (size_t g = 0; g < glyphs.size(); ++g) {
        if (units.empty() || glyphs[g].cluster != units.back().cpStart) {
            Unit unit;
            unit.cpStart = glyphs[g].cluster;
            unit.glyphStart = g;
            units.push_back(unit);
        }
        units.back().glyphEnd = g + 1;
        units.back().advance += glyphs[g].advance;
    }
    for (size_t u = 0; u < units.size(); ++u) {
        uint32_t end = u + 1 < units.size() ? units[u + 1].cpStart : uint32_t(p.text.size());
        bool space = end > units[u].cpStart;
        for (uint32_t i = units[u].cpStart; i < end && space; ++i) space = IsBreakSpace(p.text[i]);
        units[u].space = space;
        units[u].breakBefore = CanBreakBefore(p.text, units[u].cpStart);
    }
}

// The unit range is half-open and includes trailing spaces, although width leaves them out.
struct Line {
    size_t paragraph = 0;
    size_t unitStart = 0, unitEnd = 0;
    float width = 0.0f;  // ems, without trailing spaces
};

struct Breaking {
    std::vector<Line> lines;
    float widest = 0.0f;  // ems
    bool brokeWord = false;
};

// Greedy breaking at maxWidth ems: at the last break opportunity of a line that grows too wide,
// or, when the line has none (a long word, a Thai phrase), between two clusters
Breaking BreakLines(const std::vector<std::vector<Unit>>& paragraphs, const std::vector<ParagraphInput>& inputs,
                    float maxWidth, bool wrap) {
    Breaking out;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        const std::vector<Unit>& units = paragraphs[p];
        size_t i = 0;
        bool first = true;
        // The body runs at least once, so an empty paragraph still produces a line, with an empty
        // range and zero width.
        do {
            // Spaces at the start of a continued line are dropped; those that open the paragraph
            // are kept.
            if (!first)
                while (i < units.size() && units[i].space) ++i;
            size_t start = i, lastBreak = start, j = start;
            float pen = 0.0f;
            for (; j < units.size(); ++j) {
                const Unit& u = units[j];
                // Recorded before the overflow test, so a break right before the overflowing unit
                // can be used. With units of 0.5 em and a maximum of 2, "ab cd" overflows at d
                // (2.5); lastBreak is then at c, so the line is "ab " with width 1 and the next
                // begins at c.
                if (j > start && u.breakBefore) lastBreak = j;
                // Spaces may run past the edge because trailing ones are not counted in the width.
                // The j > start test leaves at least one unit on a line, so a cluster wider than
                // the box still advances the loop.
                if (wrap && !u.space && j > start && pen + u.advance > maxWidth + kEpsilon) break;
                pen += u.advance;
            }
            size_t end = units.size();
            if (j < units.size()) {
                if (lastBreak > start) {
                    end = lastBreak;
                } else {
                    end = j;
                    // Back off a little rather than strand a Thai leading vowel or start a line
                    // with a following one
                    if (!CanSplitClustersBefore(inputs[p].text, units[j].cpStart)) {
                        // Looks at most two clusters back and keeps the line non-empty; if neither
                        // place is allowed, the split stays at j. When unit j - 1 is a leading
                        // vowel, ending at j - 1 moves it to the next line with its consonant.
                        for (size_t k = j - 1; k > start && j - k <= 2; --k) {
                            if (CanSplitClustersBefore(inputs[p].text, units[k].cpStart)) {
                                end = k;
                                break;
                            }
                        }
                    }
                    if (!IsUnspacedScript(inputs[p].text[units[end].cpStart])) out.brokeWord = true;
                }
            }
            Line line{p, start, end, 0.0f};
            float width = 0.0f;
            for (size_t k = start; k < end; ++k) {
                width += units[k].advance;
                if (!units[k].space) line.width = width;
            }
            out.widest = std::max(out.widest, line.width);
            out.lines.push_back(line);
            i = end;
            first = false;
        } while (i < units.size());
    }
    return out;
}

// Line spacing applies between baselines; the ascent and descent are added once. With the default
// metrics, three lines at size 10 and spacing 1 take 2 * 12 + 10 = 34 units.
float BlockHeight(size_t lineCount, float size, const FontMetrics& m, float lineSpacing) {
    if (lineCount == 0) return 0.0f;
    return float(lineCount - 1) * m.lineHeight * size * lineSpacing + (m.ascender - m.descender) * size;
}

// A rectangle side of 0 or less sets no limit. The width can still fail after wrapping, when a
// single cluster is wider than the box.
bool Fits(const Breaking& b, float size, const FontMetrics& m, const TextSettings& s, glm::vec2 rect) {
    bool width = rect.x <= 0.0f || b.widest * size <= rect.x + kEpsilon;
    bool height = rect.y <= 0.0f || BlockHeight(b.lines.size(), size, m, s.lineSpacing) <= rect.y + kEpsilon;
    return width && height;
}

}  // namespace

bool CanSplitClustersBefore(std::u32string_view text, size_t i) {
    if (i == 0 || i >= text.size()) return false;
    char32_t prev = text[i - 1], cur = text[i];
    if (prev >= 0x0E40 && prev <= 0x0E44) return false;
    return !(cur == 0x0E30 || cur == 0x0E32 || cur == 0x0E33 || cur == 0x0E45 || cur == 0x0E46);
}

bool CanBreakBefore(std::u32string_view text, size_t i) {
    if (i == 0 || i >= text.size()) return false;
    char32_t prev = text[i - 1], cur = text[i];
    // Closing punctuation stays on its line even after a space ("Quit ?", "क ।")
    if (IsBreakSpace(cur) || IsMark(cur) || IsNoBreakBefore(cur)) return false;
    if (IsBreakSpace(prev) || prev == 0x200B) return true;
    if (IsNoBreakAfter(prev)) return false;
    if (IsCjk(cur) || IsCjk(prev)) return true;
    bool hyphen = prev == U'-' || prev == 0x2010 || prev == 0x2013;
    // A hyphen allows a break when something other than a space precedes it: "well-known" may
    // break before the k, while "-5" at the start or after a space stays whole.
    return hyphen && i >= 2 && !IsBreakSpace(text[i - 2]);
}

LineLayout FitText(const std::vector<ParagraphInput>& paragraphs, const FontMetrics& metrics,
                   const TextSettings& settings, glm::vec2 rectSize) {
    // No text, no lines (an empty paragraph between two line feeds is still a line)
    if (paragraphs.size() == 1 && paragraphs.front().text.empty()) {
        LineLayout empty;
        empty.fontSize = settings.autoSize ? std::max(settings.maxSize, settings.minSize) : settings.fontSize;
        return empty;
    }
    // Kept from call to call, so a label laid out every frame reuses the storage
    thread_local std::vector<std::vector<Unit>> units;
    units.resize(paragraphs.size());
    for (size_t p = 0; p < paragraphs.size(); ++p) BuildUnits(paragraphs[p], units[p]);

    bool wrap = settings.wrap && rectSize.x > 0.0f;
    // Unit advances are in ems, so the box is converted instead: 300 units are 15 ems at size 20
    // and 10 ems at size 30.
    auto breakAt = [&](float size) {
        return BreakLines(units, paragraphs, wrap ? rectSize.x / std::max(size, 1e-3f) : 0.0f, wrap);
    };

    float size = std::max(settings.fontSize, 0.01f);
    Breaking breaking;
    bool fits = false;
    if (settings.autoSize) {
        // Swapped bounds collapse to maxSize: a minimum of 30 and a maximum of 20 give lo = hi =
        // 20. The 0.01 floor keeps sizes positive.
        float lo = std::max(std::min(settings.minSize, settings.maxSize), 0.01f);
        float hi = std::max(settings.maxSize, lo);
        // A size that splits a word only fits when nothing smaller avoids it
        auto good = [&](float s, Breaking& b) {
            b = breakAt(s);
            return Fits(b, s, metrics, settings, rectSize) && !b.brokeWord;
        };
        if (good(hi, breaking)) {
            size = hi;
            fits = true;
        } else {
            // Bisection to a hundredth of the range (or 0.1 units) keeps this to a few passes
            float step = std::max((hi - lo) / 128.0f, 0.05f);
            Breaking trial;
            bool found = good(lo, trial);
            if (found) {
                // Keeps lo at a size that passed and hi at one that failed. The step is at least
                // 1/128 of the range, so seven halvings are enough: from 12 to 76 the step is 0.5.
                while (hi - lo > step) {
                    float mid = 0.5f * (lo + hi);
                    if (good(mid, trial)) lo = mid;
                    else hi = mid;
                }
            }
            // trial may hold the lines of a rejected size, so the text is broken again at lo. A
            // minimum that was not good is used anyway; here a split word alone does not count as
            // overflow, and brokeWord reports it.
            size = lo;
            breaking = breakAt(size);
            fits = Fits(breaking, size, metrics, settings, rectSize);
        }
    } else {
        breaking = breakAt(size);
        fits = Fits(breaking, size, metrics, settings, rectSize);
    }

    LineLayout out;
    out.fontSize = size;
    out.overflowed = !fits;
    out.brokeWord = breaking.brokeWord;

    float lineStep = metrics.lineHeight * size * settings.lineSpacing;
    float block = BlockHeight(breaking.lines.size(), size, metrics, settings.lineSpacing);
    out.blockSize = {breaking.widest * size, block};
    size_t glyphCount = 0;
    for (const ParagraphInput& p : paragraphs) glyphCount += p.shaped->glyphs.size();
    out.glyphs.reserve(glyphCount);
    float top = 0.0f;
    if (settings.alignV == TextAlignV::Middle) top = 0.5f * (rectSize.y - block);
    if (settings.alignV == TextAlignV::Bottom) top = rectSize.y - block;
    for (size_t l = 0; l < breaking.lines.size(); ++l) {
        const Line& line = breaking.lines[l];
        float width = line.width * size;
        float x = 0.0f;
        if (settings.alignH == TextAlignH::Center) x = 0.5f * (rectSize.x - width);
        if (settings.alignH == TextAlignH::Right) x = rectSize.x - width;
        // With ascender 0.8, line height 1.2, spacing 1, size 20 and top 0, the baselines lie at
        // 16, 40, 64.
        float baseline = top + metrics.ascender * size + float(l) * lineStep;
        out.lineWidths.push_back(width);
        const auto& glyphs = paragraphs[line.paragraph].shaped->glyphs;
        const auto& lineUnits = units[line.paragraph];
        // Trailing spaces are placed too, but beyond the width used for alignment, so they do not
        // shift centred or right-aligned text.
        for (size_t u = line.unitStart; u < line.unitEnd; ++u) {
            for (size_t g = lineUnits[u].glyphStart; g < lineUnits[u].glyphEnd; ++g) {
                const ShapedGlyph& glyph = glyphs[g];
                // Offsets move this glyph without moving the pen. offsetY points up and canvas y
                // points down, hence the subtraction.
                out.glyphs.push_back({glyph.face, glyph.glyphId, x + glyph.offsetX * size,
                                      baseline - glyph.offsetY * size});
                x += glyph.advance * size;
            }
        }
    }
    return out;
}

}  // namespace Engine
