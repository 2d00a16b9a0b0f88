#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/TextLayout.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_StrokerRec_* FT_Stroker;
typedef struct hb_font_t hb_font_t;

namespace Engine {

// One font file, opened once for FreeType (rasterising) and HarfBuzz (shaping) over the same bytes
struct FontFace {
    std::string name;
    std::vector<uint8_t> data;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int unitsPerEm = 1000;
    // In ems
    float ascender = 0.8f, descender = -0.2f, lineHeight = 1.2f;

    bool HasCodepoint(char32_t cp) const;

    uint64_t asciiCoverage[2] = {0, 0};  // one bit per code point below 128, read at opening
};

// The faces and families of a fonts.json, and the rasterised glyphs in the atlas
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Reads dir/fonts.json and opens every face it names; false with a reason on any error
    bool Load(const std::string& dir, std::string& error);
    const std::vector<int>* Chain(const std::string& family) const;
    const FontFace& Face(int index) const { return *m_faces[size_t(index)]; }
    // Rasterises a glyph at pixelSize pixels (outline64 > 0: its stroked outline of that radius
    // in 1/64 pixels) into the atlas the first time, then returns where it is
    const AtlasGlyph& Glyph(int face, uint32_t glyphId, int pixelSize, int outline64, GlyphAtlas& atlas);
    void ClearGlyphs() { m_glyphs.clear(); }

private:
    bool OpenFace(const std::string& name, const std::string& path, std::string& error);

    FT_Library m_library = nullptr;
    FT_Stroker m_stroker = nullptr;
    std::vector<std::unique_ptr<FontFace>> m_faces;
    std::unordered_map<std::string, int> m_faceByName;
    std::unordered_map<std::string, std::vector<int>> m_families;
    std::unordered_map<uint64_t, AtlasGlyph> m_glyphs;
};

}  // namespace Engine
