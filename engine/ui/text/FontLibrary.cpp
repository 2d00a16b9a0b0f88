/*
 * Loads the fonts listed in a JSON file and rasterises their glyphs on demand. Load opens each
 * face for FreeType and HarfBuzz over one byte buffer, then turns every family into a list of face
 * indices. Glyph looks in a cache keyed by face, glyph, size and outline, and draws into the
 * caller's atlas when the entry is absent or its page has been reused. Load has to succeed before
 * faces or families are asked for.
 */
#include "engine/ui/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Engine {

namespace {

// Packs face (8 bits), glyph (24), size (16) and outline (16) from the top down: face 1, glyph 5,
// size 32, outline 64 is 0x0100000500200040. Keys are distinct only while face indices stay below
// 256.
uint64_t GlyphKey(int face, uint32_t glyphId, int pixelSize, int outline64) {
    return (uint64_t(face & 0xFF) << 56) | (uint64_t(glyphId & 0xFFFFFF) << 32) |
           (uint64_t(std::clamp(pixelSize, 0, 0xFFFF)) << 16) | uint64_t(std::clamp(outline64, 0, 0xFFFF));
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // Opening at the end makes tellg give the file's size. An empty file counts as a failure.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size <= 0) return false;
    bytes.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

}  // namespace

bool FontFace::HasCodepoint(char32_t cp) const {
    // Reads the table filled by OpenFace, 64 code points to a word: 'A' is 65, so word 1, bit 1.
    // Other code points ask FreeType each time.
    if (cp < 128) return (asciiCoverage[cp >> 6] >> (cp & 63)) & 1;
    return FT_Get_Char_Index(ft, FT_ULong(cp)) != 0;
}

FontLibrary::FontLibrary() {
    // If this fails m_library stays null, which Load reports and the destructor checks.
    FT_Init_FreeType(&m_library);
    if (m_library) FT_Stroker_New(m_library, &m_stroker);
}

// Faces go before the library, because FT_Done_FreeType frees any faces still open and closing
// them afterwards would free them twice. The font bytes outlive both, as m_faces is destroyed
// after this body.
FontLibrary::~FontLibrary() {
    for (auto& face : m_faces) {
        if (face->hb) hb_font_destroy(face->hb);
        if (face->ft) FT_Done_Face(face->ft);
    }
    if (m_stroker) FT_Stroker_Done(m_stroker);
    if (m_library) FT_Done_FreeType(m_library);
}

bool FontLibrary::OpenFace(const std::string& name, const std::string& path, std::string& error) {
    auto face = std::make_unique<FontFace>();
    face->name = name;
    if (!ReadFile(path, face->data)) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    // FreeType reads from this buffer for as long as the face is open and makes no copy, so `data`
    // must not be resized or freed before then.
    if (FT_New_Memory_Face(m_library, face->data.data(), FT_Long(face->data.size()), 0, &face->ft) != 0) {
        error = "\"" + path + "\" is not a font FreeType can open";
        return false;
    }
    // HarfBuzz borrows the same bytes; with no destroy callback, `data` remains their owner.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face->data.data()), unsigned(face->data.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // The face holds its own reference to the blob, and the font to the face, so the local
    // references can be dropped at once.
    hb_blob_destroy(blob);
    face->hb = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    // Shaping runs in font units: positions scale linearly with the size, so a text is shaped
    // once and laid out at any size (auto-size tries several)
    face->unitsPerEm = face->ft->units_per_EM > 0 ? face->ft->units_per_EM : 1000;
    hb_font_set_scale(face->hb, face->unitsPerEm, face->unitsPerEm);
    float em = float(face->unitsPerEm);
    // FreeType gives these in font units; dividing by the em makes them independent of size, so
    // 800 in an em of 1000 becomes 0.8.
    face->ascender = float(face->ft->ascender) / em;
    face->descender = float(face->ft->descender) / em;
    face->lineHeight = float(face->ft->height) / em;
    // The descender is negative below the baseline, so subtracting it adds its depth: 0.8 and -0.2
    // give 1.0.
    if (face->lineHeight <= 0.0f) face->lineHeight = face->ascender - face->descender;
    for (char32_t cp = 0; cp < 128; ++cp)
        if (FT_Get_Char_Index(face->ft, FT_ULong(cp)) != 0) face->asciiCoverage[cp >> 6] |= uint64_t(1) << (cp & 63);
    // The size before the push is the index the face is about to get.
    m_faceByName[name] = int(m_faces.size());
    m_faces.push_back(std::move(face));
    return true;
}

// Faces are opened before families are read, since a family is resolved through m_faceByName. An
// error stops at once, and faces already opened stay in the library.
bool FontLibrary::Load(const std::string& dir, std::string& error) {
    if (!m_library) {
        error = "FreeType did not start";
        return false;
    }
    std::filesystem::path file = std::filesystem::path(dir) / "fonts.json";
    std::ifstream in(file);
    if (!in) {
        error = "no fonts file at \"" + file.string() + "\"";
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "\"" + file.string() + "\" is not valid JSON";
        return false;
    }
    if (!doc.contains("kind") || doc["kind"] != "fonts") {
        error = file.string() + ": \"kind\" must be \"fonts\"";
        return false;
    }
    if (!doc.contains("faces") || !doc["faces"].is_object() || doc["faces"].empty()) {
        error = file.string() + ": \"faces\" must be an object naming the font files";
        return false;
    }
    for (auto& [name, path] : doc["faces"].items()) {
        if (!path.is_string()) {
            error = file.string() + ": faces." + name + " must be a file name";
            return false;
        }
        if (!OpenFace(name, (std::filesystem::path(dir) / path.get<std::string>()).string(), error)) {
            // OpenFace has already put its reason in `error`; the file and face names are added in
            // front of it.
            error = file.string() + ": faces." + name + ": " + error;
            return false;
        }
    }
    if (!doc.contains("families") || !doc["families"].is_object() || !doc["families"].contains("Default")) {
        error = file.string() + ": \"families\" must be an object with a \"Default\" family";
        return false;
    }
    for (auto& [family, chain] : doc["families"].items()) {
        if (!chain.is_array() || chain.empty()) {
            error = file.string() + ": families." + family + " must be a non-empty list of faces";
            return false;
        }
        std::vector<int> faces;
        for (auto& entry : chain) {
            // An entry that is not a string takes the same path as an unknown name, and dump() can
            // print either.
            auto it = entry.is_string() ? m_faceByName.find(entry.get<std::string>()) : m_faceByName.end();
            if (it == m_faceByName.end()) {
                error = file.string() + ": families." + family + " names an unknown face " + entry.dump();
                return false;
            }
            faces.push_back(it->second);
        }
        m_families[family] = std::move(faces);
    }
    return true;
}

// Null means an unknown family. Face indices keep the order of the file.
const std::vector<int>* FontLibrary::Chain(const std::string& family) const {
    auto it = m_families.find(family);
    return it == m_families.end() ? nullptr : &it->second;
}

const AtlasGlyph& FontLibrary::Glyph(int faceIndex, uint32_t glyphId, int pixelSize, int outline64, GlyphAtlas& atlas) {
    uint64_t key = GlyphKey(faceIndex, glyphId, pixelSize, outline64);
    auto found = m_glyphs.find(key);
    // A cached position is good only while its page still holds the glyph; otherwise the glyph is
    // drawn again below and its entry replaced.
    if (found != m_glyphs.end() && atlas.Holds(found->second)) {
        atlas.MarkUsed(found->second.page);
        return found->second;
    }

    AtlasGlyph placed;
    FT_Face ft = m_faces[size_t(faceIndex)]->ft;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(ft, 0, FT_UInt(pixelSize));
    // Light hinting snaps only vertically, so HarfBuzz's unhinted advances still match the ink
    if (FT_Load_Glyph(ft, glyphId, FT_LOAD_TARGET_LIGHT) == 0) {
        FT_Glyph glyph = nullptr;
        // This takes a copy out of the face's slot, which must be released with FT_Done_Glyph.
        if (FT_Get_Glyph(ft->glyph, &glyph) == 0) {
            bool ok = true;
            if (outline64 > 0) {
                if (glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                    // The radius is in 1/64 pixels, so 64 strokes one pixel to each side. Only
                    // vector outlines can be stroked; a bitmap glyph is left empty when an outline
                    // is asked for.
                    FT_Stroker_Set(m_stroker, outline64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
                    ok = FT_Glyph_Stroke(&glyph, m_stroker, 1) == 0;
                } else {
                    ok = false;
                }
            }
            // The final 1 here and in the stroke call frees the source glyph on success and puts
            // the new one in its place, so a single FT_Done_Glyph is enough whichever steps ran.
            if (ok && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_LIGHT, nullptr, 1) == 0) {
                auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
                const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
                placed = atlas.Add(int(bitmap.width), int(bitmap.rows), bitmap.buffer, bitmap.pitch);
                // Set after Add, which returns a new AtlasGlyph and knows nothing of bearings.
                placed.bearingX = bitmapGlyph->left;
                placed.bearingY = bitmapGlyph->top;
            }
            FT_Done_Glyph(glyph);
        }
    }
    // Failures are stored as well. The returned reference survives later insertions, but not
    // ClearGlyphs, and a redraw of the same key overwrites it.
    return m_glyphs.insert_or_assign(key, placed).first->second;
}

}  // namespace Engine
