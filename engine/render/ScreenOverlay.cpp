#include "engine/render/ScreenOverlay.h"

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/EasyFont.h"
#include "engine/render/Material.h"

namespace Engine {
namespace {
// The font's own line, in its pixels
constexpr float kFontLine = 12.0f;
}  // namespace

ScreenOverlay::ScreenOverlay() : m_flat(std::make_shared<Material>("UI", "OverlayFlat")) {}

void ScreenOverlay::Push(const Material* material, const Vertex (&quad)[4]) {
    if (!material) material = m_flat.get();
    if (m_items.empty() || m_items.back().material != material) m_items.push_back({material, m_vertices.size(), 0});
    m_vertices.insert(m_vertices.end(), quad, quad + 4);
    m_items.back().vertexCount += 4;
}

void ScreenOverlay::AddQuad(const Rect& r, const Color& color, const Material* material, const Rect& uv) {
    Color32 c(color);
    glm::vec2 lo = r.Min(), hi = r.Max(), tlo = uv.Min(), thi = uv.Max();
    const Vertex quad[4] = {{{lo.x, lo.y}, {tlo.x, tlo.y}, c},
                            {{hi.x, lo.y}, {thi.x, tlo.y}, c},
                            {{hi.x, hi.y}, {thi.x, thi.y}, c},
                            {{lo.x, hi.y}, {tlo.x, thi.y}, c}};
    Push(material, quad);
}

void ScreenOverlay::AddText(glm::vec2 topLeft, std::string_view text, const Color& color, float scale) {
    struct FontVertex {
        float x, y, z;
        unsigned char rgba[4];
    };
    static thread_local std::vector<FontVertex> buffer;
    std::string copy(text);
    buffer.resize(copy.size() * 280 + 64);
    unsigned char rgba[4] = {255, 255, 255, 255};
    int quads =
        stb_easy_font_print(0.0f, 0.0f, copy.data(), rgba, buffer.data(), int(buffer.size() * sizeof(FontVertex)));
    Color32 c(color);
    for (int q = 0; q < quads; ++q) {
        Vertex quad[4];
        for (int k = 0; k < 4; ++k) {
            const FontVertex& v = buffer[size_t(q * 4 + k)];
            // The font lays out downwards from the top; the overlay counts up from the bottom
            quad[k] = {{topLeft.x + v.x * scale, topLeft.y - v.y * scale}, {0.5f, 0.5f}, c};
        }
        Push(nullptr, quad);
    }
}

float ScreenOverlay::TextWidth(std::string_view text, float scale) {
    std::string copy(text);
    return float(stb_easy_font_width(copy.data())) * scale;
}

float ScreenOverlay::LineHeight(float scale) { return kFontLine * scale; }

void ScreenOverlay::Clear() {
    m_vertices.clear();
    m_items.clear();
}

void ScreenOverlay::Fill(DrawList& list) const {
    auto& vertices = list.DynamicVertices();
    auto& indices = list.DynamicIndices();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        uint32_t firstIndex = uint32_t(indices.size());
        for (size_t q = 0; q < item.vertexCount; q += 4) {
            uint32_t base = uint32_t(vertices.size());
            for (size_t k = 0; k < 4; ++k) {
                const Vertex& v = m_vertices[item.firstVertex + q + k];
                vertices.push_back({glm::vec3(v.position, 0.0f), v.color, v.uv});
            }
            // Either winding: the overlay draws without culling
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // Earlier items sit further back, so they draw first
        list.AddDynamic(*item.material, firstIndex, uint32_t(indices.size()) - firstIndex, -float(i));
    }
}

}  // namespace Engine
