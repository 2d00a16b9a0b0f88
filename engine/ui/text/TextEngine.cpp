#include <hb.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/LineBreaker.h"
#include "engine/ui/text/Shaper.h"
#include "engine/ui/text/TextLayout.h"

namespace Engine {

namespace {

std::unique_ptr<TextEngine>& Slot() {
    static std::unique_ptr<TextEngine> instance;
    return instance;
}

// Older results are dropped wholesale past this many; a UI shows far fewer texts at once
constexpr size_t kMaxCachedLayouts = 4096;
constexpr size_t kMaxCachedParagraphs = 4096;
// Rasterised sizes are whole pixels; the quads scale the small difference back
constexpr int kMaxPixelSize = 512;

template <typename T>
void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

std::string LayoutKey(std::string_view utf8, const TextSettings& s, glm::vec2 rect, float pixelsPerUnit) {
    std::string key;
    key.reserve(utf8.size() + s.font.size() + 64);
    AppendBytes(key, s.fontSize);
    AppendBytes(key, s.autoSize);
    AppendBytes(key, s.minSize);
    AppendBytes(key, s.maxSize);
    AppendBytes(key, s.alignH);
    AppendBytes(key, s.alignV);
    AppendBytes(key, s.wrap);
    AppendBytes(key, s.lineSpacing);
    AppendBytes(key, s.outlineWidth);
    AppendBytes(key, rect);
    AppendBytes(key, pixelsPerUnit);
    key.append(s.font);
    key.push_back('\0');
    key.append(utf8);
    return key;
}

}  // namespace

TextEngine::TextEngine()
    : m_fonts(std::make_unique<FontLibrary>()),
      m_words(std::make_unique<WordShapeCache>()),
      m_atlas(1024, kMaxAtlasPages) {}

TextEngine::~TextEngine() = default;

TextEngine& TextEngine::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<TextEngine>();
    return *slot;
}

void TextEngine::Reset() { Slot().reset(); }

std::string TextEngine::DefaultFontsDir() { return SLASHWAY_FONT_DIR; }

bool TextEngine::CheckFonts(const std::string& fontsDir, std::string& error) {
    FontLibrary fonts;
    return fonts.Load(fontsDir, error);
}

bool TextEngine::LoadFonts(const std::string& fontsDir) {
    auto fonts = std::make_unique<FontLibrary>();
    std::string error;
    m_triedDefault = true;
    if (!fonts->Load(fontsDir, error)) {
        Log::Error("TEXT", "Fonts not loaded: " + error);
        return false;
    }
    m_fonts = std::move(fonts);
    m_atlas.Clear();
    m_words = std::make_unique<WordShapeCache>();
    m_shaped.clear();
    m_layouts.clear();
    Log::Info("TEXT", "Fonts loaded from \"" + fontsDir + "\"");
    return true;
}

bool TextEngine::EnsureFonts() {
    if (m_fonts->Chain("Default")) return true;
    if (!m_triedDefault) LoadFonts(DefaultFontsDir());
    return m_fonts->Chain("Default") != nullptr;
}

GlyphAtlas& TextEngine::Atlas() { return m_atlas; }

bool TextEngine::IsCurrent(const TextLayoutResult& layout) const {
    if (layout.atlasGeneration != m_atlas.Generation()) return false;
    if (layout.atlasEvictions == m_atlas.Evictions()) return true;
    for (const GlyphQuad& quad : layout.quads)
        if (m_atlas.PageEpoch(quad.page) > layout.atlasEvictions) return false;
    return true;
}

bool TextEngine::HasFamily(const std::string& family) const { return m_fonts->Chain(family) != nullptr; }

std::string TextEngine::FaceName(const std::string& family, int chainIndex) const {
    const std::vector<int>* chain = m_fonts->Chain(family);
    if (!chain || chainIndex < 0 || size_t(chainIndex) >= chain->size()) return "";
    return m_fonts->Face((*chain)[size_t(chainIndex)]).name;
}

std::vector<int> TextEngine::FallbackFaces(std::string_view utf8, const std::string& family) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<int> faces(text.size(), -1);
    if (!EnsureFonts()) return faces;
    const std::vector<int>* chain = m_fonts->Chain(family);
    if (!chain) chain = m_fonts->Chain("Default");
    bool missing = false;
    for (const TextRun& run : ItemiseRuns(text, *chain, *m_fonts, missing))
        for (uint32_t i = run.start; i < run.end; ++i)
            faces[i] = m_fonts->Face((*chain)[size_t(run.chainIndex)]).HasCodepoint(text[i]) ? run.chainIndex : -1;
    return faces;
}

const ShapedParagraph& TextEngine::Shape(std::u32string_view paragraph, const std::string& family) {
    std::string key(reinterpret_cast<const char*>(paragraph.data()), paragraph.size() * sizeof(char32_t));
    key.append(family);
    auto found = m_shaped.find(key);
    if (found != m_shaped.end()) return *found->second;
    ++m_shapeCount;
    auto shaped =
        std::make_unique<ShapedParagraph>(ShapeParagraph(paragraph, *m_fonts->Chain(family), *m_fonts, m_words.get()));
    return *m_shaped.emplace(std::move(key), std::move(shaped)).first->second;
}

TextLayoutResult TextEngine::Layout(std::string_view utf8, const TextSettings& settings, glm::vec2 rectSize,
                                    float pixelsPerUnit) {
    std::string key = LayoutKey(utf8, settings, rectSize, pixelsPerUnit);
    auto found = m_layouts.find(key);
    if (found != m_layouts.end()) {
        if (IsCurrent(found->second)) {
            for (const GlyphQuad& quad : found->second.quads) m_atlas.MarkUsed(quad.page);
            return found->second;
        }
        // Some of its glyphs were on a page the atlas has reused since
        m_layouts.erase(found);
    }

    TextLayoutResult result;
    result.fontSize = settings.autoSize ? settings.maxSize : settings.fontSize;
    if (!EnsureFonts()) {
        result.missingGlyphs = !utf8.empty();
        return result;
    }
    std::string family = settings.font;
    if (!m_fonts->Chain(family)) {
        Log::Warning("TEXT", "No font family \"" + family + "\" in the fonts file; drawing with \"Default\"");
        family = "Default";
    }

    // Paragraphs are shaped once each, in ems; lines and sizes are worked out from that
    // Scratch kept from call to call (nothing keeps a view into it past this call)
    thread_local std::u32string text;
    thread_local std::vector<ParagraphInput> paragraphs;
    DecodeUtf8(utf8, text);
    paragraphs.clear();
    // A tab is a space; other control characters draw nothing (fonts have no glyph for them)
    for (char32_t& cp : text) {
        if (cp == U'\t') cp = U' ';
        else if ((cp < 0x20 && cp != U'\n' && cp != U'\r') || (cp >= 0x7F && cp <= 0x9F)) cp = 0x2060;
    }
    // The cache starts over before the text's paragraphs are shaped, never between two of them:
    // the first ones' glyphs must outlive the shaping of the last
    if (m_shaped.size() + size_t(std::count(text.begin(), text.end(), U'\n')) + 1 > kMaxCachedParagraphs)
        m_shaped.clear();
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            size_t end = i;
            if (end > start && text[end - 1] == U'\r') --end;
            std::u32string_view view(text.data() + start, end - start);
            paragraphs.push_back({view, &Shape(view, family)});
            start = i + 1;
        }
    }
    const FontFace& primary = m_fonts->Face(m_fonts->Chain(family)->front());
    // Lines step by the first face's line height, so a text keeps its rhythm whatever scripts it
    // mixes; the block reaches as high and low as the faces it uses, so Thai and Devanagari marks
    // below the line stay inside the rectangle
    FontMetrics metrics{primary.ascender, primary.descender, primary.lineHeight};
    int lastFace = -1;
    for (const ParagraphInput& p : paragraphs) {
        for (const ShapedGlyph& g : p.shaped->glyphs) {
            if (g.face == lastFace) continue;
            lastFace = g.face;
            metrics.ascender = std::max(metrics.ascender, m_fonts->Face(g.face).ascender);
            metrics.descender = std::min(metrics.descender, m_fonts->Face(g.face).descender);
        }
    }

    LineLayout lines = FitText(paragraphs, metrics, settings, rectSize);
    result.fontSize = lines.fontSize;
    result.lineCount = int(lines.LineCount());
    result.overflowed = lines.overflowed;
    for (const ParagraphInput& p : paragraphs) result.missingGlyphs |= p.shaped->missingGlyphs;

    result.blockSize = lines.blockSize;
    result.atlasGeneration = m_atlas.Generation();
    // A page reused while the quads were made may have held the first of them: once more, with
    // those the first pass placed now the most recently used (a full atlas keeps them)
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint64_t evictions = m_atlas.Evictions();
        result.quads.clear();
        EmitQuads(lines, settings, pixelsPerUnit, result);
        if (m_atlas.Evictions() == evictions) break;
    }
    result.atlasEvictions = m_atlas.Evictions();
    if (m_layouts.size() >= kMaxCachedLayouts) m_layouts.clear();
    m_layouts.emplace(std::move(key), result);
    return result;
}

void TextEngine::EmitQuads(const LineLayout& lines, const TextSettings& settings, float pixelsPerUnit,
                           TextLayoutResult& result) {
    float size = lines.fontSize;
    float scale = std::max(pixelsPerUnit, 1e-3f);
    float pixels = size * scale;
    int pixelSize = std::clamp(int(std::lround(pixels)), 1, kMaxPixelSize);
    // Canvas units per bitmap pixel: one screen pixel, so glyphs are drawn texel for pixel (the
    // rounding of the size moves ink by under half a pixel); only sizes outside what is
    // rasterised are stretched
    float unit = pixels >= 0.5f && pixels < float(kMaxPixelSize) + 0.5f ? 1.0f / scale : size / float(pixelSize);
    // Pen positions snap to whole pixels of the rectangle, so a rectangle placed on the pixel
    // grid draws sharp glyphs
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    int outline64 = settings.outlineWidth > 0.0f
                        ? std::max(1, int(std::lround(settings.outlineWidth * pixelsPerUnit * 4.0f)) * 16)
                        : 0;
    float inv = 1.0f / float(m_atlas.PageSize());

    auto emit = [&](int outline, bool isOutline) {
        for (const PlacedGlyph& placed : lines.glyphs) {
            const AtlasGlyph& g = m_fonts->Glyph(placed.face, placed.glyphId, pixelSize, outline, m_atlas);
            if (g.width == 0 || g.height == 0) continue;
            GlyphQuad quad;
            quad.min = {snap(placed.x) + float(g.bearingX) * unit, snap(placed.y) - float(g.bearingY) * unit};
            quad.max = quad.min + glm::vec2(float(g.width), float(g.height)) * unit;
            quad.uvMin = {float(g.x) * inv, float(g.y) * inv};
            quad.uvMax = {float(g.x + g.width) * inv, float(g.y + g.height) * inv};
            quad.page = g.page;
            quad.outline = isOutline;
            result.quads.push_back(quad);
        }
    };
    result.quads.reserve(lines.glyphs.size() * (outline64 > 0 ? 2 : 1));
    if (outline64 > 0) emit(outline64, true);
    emit(0, false);

    if (!result.quads.empty()) {
        result.inkMin = result.quads.front().min;
        result.inkMax = result.quads.front().max;
        for (const GlyphQuad& q : result.quads) {
            result.inkMin = glm::min(result.inkMin, q.min);
            result.inkMax = glm::max(result.inkMax, q.max);
        }
    }
}

}  // namespace Engine
