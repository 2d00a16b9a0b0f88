/*
 * Decodes UTF-8 and shapes paragraphs into glyphs measured in ems, using HarfBuzz. ShapeParagraph
 * first has ItemiseRuns cut the text into runs of one script and one face. Without a cache, a run
 * is shaped whole by ShapeSpan; with one, it is cut at spaces and each piece is composed from
 * context-free glyphs, found in the cache, or shaped and stored for next time. Cached words are
 * keyed by face index, so a cache belongs with a single font library, and its shared buffer limits
 * it to one thread at a time.
 */
#include "engine/ui/text/Shaper.h"

#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

#include <initializer_list>
#include <vector>

#include "engine/ui/text/FontLibrary.h"

namespace Engine {

namespace {

// Code points below 0x20, tab included, are in this set, so ItemiseRuns keeps them on the
// preceding face and does not report them as missing.
bool IsDefaultIgnorable(char32_t cp) {
    return cp == 0x00AD || cp == 0x034F || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || (cp >= 0xFE00 && cp <= 0xFE0F) || cp < 0x20;
}

bool IsMark(hb_unicode_funcs_t* funcs, char32_t cp) {
    if (cp < 0x0300) return false;
    hb_unicode_general_category_t category = hb_unicode_general_category(funcs, cp);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// The language HarfBuzz should shape a script in, where the fonts have language-specific forms
hb_language_t LanguageFor(hb_script_t script) {
    static const hb_language_t hindi = hb_language_from_string("hi", -1);
    static const hb_language_t thai = hb_language_from_string("th", -1);
    static const hb_language_t chinese = hb_language_from_string("zh-Hans", -1);
    static const hb_language_t english = hb_language_from_string("en", -1);
    switch (script) {
        case HB_SCRIPT_DEVANAGARI: return hindi;
        case HB_SCRIPT_THAI: return thai;
        case HB_SCRIPT_HAN: return chinese;
        default: return english;
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    DecodeUtf8(utf8, out);
    return out;
}

void DecodeUtf8(std::string_view utf8, std::u32string& out) {
    out.clear();
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto byte = uint8_t(utf8[i]);
        // Length 0 marks a byte that cannot start a sequence: a stray continuation byte, or 0xF8
        // and above.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + size_t(length) <= utf8.size();
        // Each continuation byte adds six bits: for E0 B8 81, cp starts as 0, becomes 0x38 and
        // then 0xE01.
        for (int k = 1; valid && k < length; ++k) {
            auto next = uint8_t(utf8[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too
        static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 AF has the right bit pattern but decodes to 0x2F, below the two-byte minimum of 0x80,
        // so it is rejected.
        if (valid && (cp < kMinimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) valid = false;
        if (!valid) {
            // One replacement for the lead byte and the continuation bytes that follow it
            out.push_back(0xFFFD);
            // Skipping stops at the first byte that is not a continuation, so the character that
            // cut a sequence short survives: E2 82 41 gives U+FFFD and then A. Continuation bytes
            // with no lead before them have length 0 and get one replacement each.
            ++i;
            if (length > 1)
                while (i < utf8.size() && (uint8_t(utf8[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(length);
    }
}

// Scripts are settled first, in a forward and a backward pass, then faces, and finally neighbours
// that agree on both merge into runs. missing is set but not cleared here, so the caller has to
// start it at false. The chain must hold at least one face, because index 0 is the last resort.
std::vector<TextRun> ItemiseRuns(std::u32string_view text, const std::vector<int>& chain, const FontLibrary& fonts,
                                 bool& missing) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    size_t count = text.size();
    // Scratch kept from call to call: a label laid out every frame allocates none of it
    thread_local std::vector<hb_script_t> scripts, own;
    thread_local std::vector<int> faces;
    scripts.assign(count, HB_SCRIPT_INVALID);
    own.resize(count);
    faces.assign(count, -1);

    // Neutral characters (spaces, digits, punctuation, marks) take the script around them
    hb_script_t last = HB_SCRIPT_INVALID;
    // Most UI text is ASCII: its scripts are known without a table lookup
    auto scriptOf = [funcs](char32_t cp) {
        if (cp < 0x80) {
            // Setting bit 0x20 folds capitals onto small letters, while the neighbours @ and [
            // become 0x60 and 0x7B, just outside the range.
            bool letter = (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z';
            return letter ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON;
        }
        return hb_unicode_script(funcs, cp);
    };
    for (size_t i = 0; i < count; ++i) own[i] = scriptOf(text[i]);
    for (size_t i = 0; i < count; ++i) {
        hb_script_t script = own[i];
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) script = last;
        scripts[i] = script;
        if (script != HB_SCRIPT_INVALID) last = script;
    }
    // Neutrals with no script before them take the one that follows: in "3 " before Thai letters,
    // the digit and the space become Thai. Text without any scripted character, such as "12:30",
    // ends up Latin.
    hb_script_t next = HB_SCRIPT_LATIN;
    for (size_t i = count; i-- > 0;) {
        if (scripts[i] == HB_SCRIPT_INVALID) scripts[i] = next;
        else next = scripts[i];
    }

    for (size_t i = 0; i < count; ++i) {
        char32_t cp = text[i];
        int previous = i > 0 ? faces[i - 1] : -1;
        // Marks and ignorables take the previous face without asking whether it has them, and do
        // not set missing. The neutral test reads own, because scripts no longer shows which
        // characters were neutral.
        bool attached = IsMark(funcs, cp) || IsDefaultIgnorable(cp);
        // A mark or joiner belongs to its base's cluster, so it must not switch face; a neutral
        // character stays in the run when the run's face has it
        if (previous >= 0 &&
            (attached || (own[i] == HB_SCRIPT_COMMON && fonts.Face(chain[size_t(previous)]).HasCodepoint(cp)))) {
            faces[i] = previous;
            continue;
        }
        for (size_t c = 0; c < chain.size(); ++c) {
            if (fonts.Face(chain[c]).HasCodepoint(cp)) {
                faces[i] = int(c);
                break;
            }
        }
        // When no face of the chain has the character, it stays on the previous face, or takes the
        // first one at the start of the text.
        if (faces[i] < 0) {
            if (!IsDefaultIgnorable(cp)) missing = true;
            faces[i] = previous >= 0 ? previous : 0;
        }
    }

    std::vector<TextRun> runs;
    for (size_t i = 0; i < count; ++i) {
        if (runs.empty() || runs.back().chainIndex != faces[i] || runs.back().script != uint32_t(scripts[i]))
            runs.push_back({uint32_t(i), uint32_t(i), faces[i], uint32_t(scripts[i])});
        runs.back().end = uint32_t(i + 1);
    }
    return runs;
}

namespace {

// Older words are dropped wholesale past this many
constexpr size_t kMaxCachedWords = 16384;

bool IsWordSpace(char32_t cp) { return cp == U' ' || cp == 0x3000 || cp == U'\t'; }

// Shapes text[start, end) of one run; `context` lets HarfBuzz see the text around it
void ShapeSpan(hb_buffer_t* buffer, std::u32string_view text, uint32_t start, uint32_t end, bool context,
               const TextRun& run, int faceIndex, const FontFace& face, std::vector<ShapedGlyph>& out) {
    // Clearing also resets the script, direction and language, which is why they are set again for
    // each span.
    hb_buffer_clear_contents(buffer);
    // HarfBuzz numbers clusters from the text pointer it is given: with context they are positions
    // in the paragraph, without it they count from the start of the span, which lets a stored word
    // be reused at another position.
    if (context)
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), start,
                            int(end - start));
    else
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data() + start), int(end - start), 0,
                            int(end - start));
    auto script = hb_script_t(run.script);
    hb_buffer_set_script(buffer, script);
    // Right-to-left scripts are not among the game's; they would need bidi reordering first
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, LanguageFor(script));
    hb_shape(face.hb, buffer, nullptr, 0);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &length);
    // Positions come in the HarfBuzz font's scale, so the division yields ems as long as that
    // scale equals unitsPerEm.
    float em = float(face.unitsPerEm);
    for (unsigned g = 0; g < length; ++g) {
        ShapedGlyph glyph;
        glyph.face = faceIndex;
        glyph.glyphId = infos[g].codepoint;
        glyph.cluster = infos[g].cluster;
        glyph.advance = float(positions[g].x_advance) / em;
        glyph.offsetX = float(positions[g].x_offset) / em;
        glyph.offsetY = float(positions[g].y_offset) / em;
        out.push_back(glyph);
    }
}

}  // namespace

bool ContextFreeGlyphs::Compose(std::u32string_view text, uint32_t cluster, std::vector<ShapedGlyph>& out) const {
    // Checks the whole word before appending anything, and tests the range before indexing the
    // 128-entry table. For "12:30" at cluster 4, if all five characters are context-free, the
    // second loop appends glyphs with clusters 4 to 8.
    for (char32_t cp : text)
        if (cp >= 128 || glyphId[cp] == 0) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        ShapedGlyph glyph;
        glyph.face = face;
        glyph.glyphId = glyphId[text[i]];
        glyph.cluster = cluster + uint32_t(i);
        glyph.advance = advance[text[i]];
        out.push_back(glyph);
    }
    return true;
}

// Collects the glyphs that the plan's lookups can read, then keeps the candidate characters whose
// glyphs are not among them. The early returns give an empty table, which sends words to HarfBuzz.
ContextFreeGlyphs FindContextFreeGlyphs(int faceIndex, const FontFace& face, uint32_t script) {
    ContextFreeGlyphs found;
    found.face = faceIndex;
    found.script = script;
    // Only the default shaper leaves characters untouched by anything but the font's lookups;
    // the Indic, Thai and other shapers regroup and reorder by character class
    switch (hb_script_t(script)) {
        case HB_SCRIPT_LATIN:
        case HB_SCRIPT_GREEK:
        case HB_SCRIPT_CYRILLIC:
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_COMMON: break;
        default: return found;
    }
    hb_face_t* hbFace = hb_font_get_face(face.hb);
    // Legacy kerning and AAT tables act outside the GSUB and GPOS lookups examined below, so
    // untouched glyphs there would prove nothing for a face that has them.
    hb_blob_t* kern = hb_face_reference_table(hbFace, HB_TAG('k', 'e', 'r', 'n'));
    bool legacyKern = hb_blob_get_length(kern) > 0;
    hb_blob_destroy(kern);
    if (legacyKern || hb_aat_layout_has_substitution(hbFace) || hb_aat_layout_has_positioning(hbFace) ||
        hb_aat_layout_has_tracking(hbFace))
        return found;

    // Every glyph any lookup of the plan may read (before, at or after the glyphs it changes)
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    // These properties have to match what ShapeSpan sets on its buffer, or the lookups would come
    // from a different plan than the one used for shaping.
    props.direction = HB_DIRECTION_LTR;
    props.script = hb_script_t(script);
    props.language = LanguageFor(hb_script_t(script));
    hb_shape_plan_t* plan = hb_shape_plan_create_cached(hbFace, &props, nullptr, 0, nullptr);
    hb_set_t* lookups = hb_set_create();
    hb_set_t* touched = hb_set_create();
    hb_set_t* applied = hb_set_create();
    for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        hb_set_clear(lookups);
        hb_ot_shape_plan_collect_lookups(plan, table, lookups);
        // The plan holds the fraction features too, but HarfBuzz turns them on only around a
        // U+2044 FRACTION SLASH, which no composed word holds: their lookups (digits to
        // numerators and denominators) count only where another feature uses them as well
        std::vector<hb_tag_t> features(hb_ot_layout_table_get_feature_tags(hbFace, table, 0, nullptr, nullptr));
        unsigned featureCount = unsigned(features.size());
        hb_ot_layout_table_get_feature_tags(hbFace, table, 0, &featureCount, features.data());
        features.resize(featureCount);
        std::erase_if(features, [](hb_tag_t tag) {
            return tag == HB_TAG('f', 'r', 'a', 'c') || tag == HB_TAG('n', 'u', 'm', 'r') ||
                   tag == HB_TAG('d', 'n', 'o', 'm');
        });
        features.push_back(HB_TAG_NONE);
        hb_set_clear(applied);
        // Null script and language lists take in all of them, so the result can be wider than the
        // plan and is intersected with its lookups.
        hb_ot_layout_collect_lookups(hbFace, table, nullptr, nullptr, features.data(), applied);
        hb_set_intersect(lookups, applied);
        // touched gathers, over both tables, the glyphs before, at and after a match. Output
        // glyphs are not asked for: a word of untouched glyphs cannot trigger the lookup that
        // would produce them.
        for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);)
            hb_ot_layout_lookup_collect_glyphs(hbFace, table, lookup, touched, touched, touched, nullptr);
    }
    // A character added here must be below 128, as it indexes the arrays of ContextFreeGlyphs.
    static constexpr std::u32string_view kCandidates = U"0123456789.,:;-+%/()#";
    float em = float(face.unitsPerEm);
    for (char32_t cp : kCandidates) {
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(face.hb, cp, &glyph) || glyph == 0) continue;
        // Mark glyphs are left out because HarfBuzz can zero their advance, which the nominal
        // advance stored here would not show.
        if (hb_set_has(touched, glyph) || hb_ot_layout_get_glyph_class(hbFace, glyph) == HB_OT_LAYOUT_GLYPH_CLASS_MARK)
            continue;
        found.glyphId[cp] = glyph;
        found.advance[cp] = float(hb_font_get_glyph_h_advance(face.hb, glyph)) / em;
    }
    hb_set_destroy(applied);
    hb_set_destroy(touched);
    hb_set_destroy(lookups);
    hb_shape_plan_destroy(plan);
    return found;
}

WordShapeCache::WordShapeCache() = default;

WordShapeCache::~WordShapeCache() {
    // The buffer is null until Buffer() is first called. It is owned here, so a copied cache would
    // destroy it twice.
    if (m_buffer) hb_buffer_destroy(m_buffer);
}

// The pointer stays valid while other words are added, as unordered_map does not move its
// elements, but not once Store clears the map.
const std::vector<ShapedGlyph>* WordShapeCache::Find(const std::u32string& key) const {
    auto it = m_words.find(key);
    return it == m_words.end() ? nullptr : &it->second;
}

void WordShapeCache::Store(std::u32string key, std::vector<ShapedGlyph> glyphs) {
    // Clearing before the insertion means the new word is present afterwards, which ShapeParagraph
    // relies on when it calls Find again.
    if (m_words.size() >= kMaxCachedWords) m_words.clear();
    m_words.emplace(std::move(key), std::move(glyphs));
}

// The reference points into a vector, so a later call that adds a table may invalidate it;
// ShapeParagraph asks again for each run.
const ContextFreeGlyphs& WordShapeCache::ContextFree(int faceIndex, const FontFace& face, uint32_t script) {
    for (const ContextFreeGlyphs& known : m_contextFree)
        if (known.face == faceIndex && known.script == script) return known;
    m_contextFree.push_back(FindContextFreeGlyphs(faceIndex, face, script));
    return m_contextFree.back();
}

hb_buffer_t* WordShapeCache::Buffer() {
    if (!m_buffer) m_buffer = hb_buffer_create();
    return m_buffer;
}

ShapedParagraph ShapeParagraph(std::u32string_view text, const std::vector<int>& chain, const FontLibrary& fonts,
                               WordShapeCache* words) {
    ShapedParagraph shaped;
    std::vector<TextRun> runs = ItemiseRuns(text, chain, fonts, shaped.missingGlyphs);
    shaped.glyphs.reserve(text.size());
    hb_buffer_t* ownBuffer = nullptr;
    // Creates a buffer when first needed, so a paragraph put together from composed and stored
    // words does not ask for one.
    auto buffer = [&]() {
        if (words) return words->Buffer();
        if (!ownBuffer) ownBuffer = hb_buffer_create();
        return ownBuffer;
    };
    thread_local std::u32string key;
    thread_local std::vector<ShapedGlyph> word;
    for (const TextRun& run : runs) {
        int faceIndex = chain[size_t(run.chainIndex)];
        const FontFace& face = fonts.Face(faceIndex);
        if (!words) {
            ShapeSpan(buffer(), text, run.start, run.end, true, run, faceIndex, face, shaped.glyphs);
            continue;
        }
        const ContextFreeGlyphs& contextFree = words->ContextFree(faceIndex, face, run.script);
        // Words and the spaces between them, each put together, looked up or shaped alone
        for (uint32_t start = run.start; start < run.end;) {
            // "HP 12" in one run gives the pieces [0, 2), [2, 3) and [3, 5); consecutive spaces
            // form a piece of their own.
            bool space = IsWordSpace(text[start]);
            uint32_t end = start + 1;
            while (end < run.end && IsWordSpace(text[end]) == space) ++end;
            if (!space && contextFree.Compose(text.substr(start, end - start), start, shaped.glyphs)) {
                start = end;
                continue;
            }
            // Face and script take one element each ahead of the text, so different combinations
            // cannot produce the same key.
            key.assign(1, char32_t(faceIndex));
            key.push_back(char32_t(run.script));
            key.append(text.substr(start, end - start));
            const std::vector<ShapedGlyph>* cached = words->Find(key);
            if (!cached) {
                word.clear();
                // Shaped without context, because the stored result is reused beside other
                // neighbours.
                ShapeSpan(buffer(), text, start, end, false, run, faceIndex, face, word);
                words->Store(key, word);
                cached = words->Find(key);
            }
            // Copies each glyph so the stored clusters stay relative to the word: 0 and 1 become 3
            // and 4 for a word starting at 3.
            for (ShapedGlyph glyph : *cached) {
                glyph.cluster += start;
                shaped.glyphs.push_back(glyph);
            }
            start = end;
        }
    }
    if (ownBuffer) hb_buffer_destroy(ownBuffer);
    return shaped;
}

}  // namespace Engine
