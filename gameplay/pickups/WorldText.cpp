#include "gameplay/pickups/WorldText.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/EasyFont.h"
#include "engine/render/Material.h"

namespace Game::Pickups {
namespace {

// Height of a digit or capital of the built-in font, in its pixels
constexpr float kGlyphHeight = 7.0f;

}  // namespace

void WorldText::Describe(Engine::FieldList<WorldText>& f) {
    f.Inherit<Engine::Renderer>();
    f.Field("m_text", &WorldText::m_text);
    f.Field("m_color", &WorldText::m_color);
    f.Field("m_outlineColor", &WorldText::m_outlineColor);
    f.Field("m_height", &WorldText::m_height);
    f.Field("m_outline", &WorldText::m_outline);
}

void WorldText::SetNumber(int value) { m_text = std::to_string(value); }

std::shared_ptr<Engine::Material> WorldText::DefaultMaterial() {
    static std::shared_ptr<Engine::Material> material =
        std::make_shared<Engine::Material>("Unlit/Transparent", "Default-WorldText");
    return material;
}

const std::vector<glm::vec4>& WorldText::Layout() const {
    if (m_layoutValid && m_layoutText == m_text) return m_rects;
    m_layoutText = m_text;
    m_layoutValid = true;
    m_rects.clear();
    m_extent = glm::vec4(0.0f);
    if (m_text.empty()) return m_rects;

    struct FontVertex {
        float x, y, z;
        unsigned char rgba[4];
    };
    // The font needs at most 270 bytes of vertices per character
    std::vector<FontVertex> buffer(m_text.size() * 280 / sizeof(FontVertex) + 64);
    std::string copy = m_text;
    unsigned char white[4] = {255, 255, 255, 255};
    int quads =
        stb_easy_font_print(0.0f, 0.0f, copy.data(), white, buffer.data(), int(buffer.size() * sizeof(FontVertex)));
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int q = 0; q < quads; ++q) {
        glm::vec2 a(1e9f), b(-1e9f);
        for (int k = 0; k < 4; ++k) {
            const FontVertex& v = buffer[size_t(q * 4 + k)];
            a = glm::min(a, glm::vec2(v.x, v.y));
            b = glm::max(b, glm::vec2(v.x, v.y));
        }
        m_rects.emplace_back(a.x, a.y, b.x, b.y);
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    if (!m_rects.empty()) m_extent = glm::vec4(lo, hi);
    return m_rects;
}

glm::vec2 WorldText::Size() const {
    Layout();
    if (m_rects.empty()) return glm::vec2(0.0f);
    float unit = m_height / kGlyphHeight;
    return glm::vec2(m_extent.z - m_extent.x, m_extent.w - m_extent.y) * unit;
}

Engine::Bounds WorldText::WorldBounds() const {
    const Engine::Transform* t = GetTransform();
    glm::vec3 scale = glm::abs(t->LossyScale());
    glm::vec2 size = Size() * glm::vec2(scale.x, scale.y);
    // It turns to every camera, so any side may face the viewer
    float reach = std::max(size.x, size.y) + 2.0f * m_outline * m_height / kGlyphHeight;
    return Engine::Bounds(t->Position(), glm::vec3(reach));
}

void WorldText::Submit(const Engine::CameraView& view, Engine::DrawList& list) {
    const std::vector<glm::vec4>& rects = Layout();
    if (rects.empty()) return;
    Engine::Bounds bounds = WorldBounds();
    if (!view.frustum.Intersects(bounds)) return;

    const Engine::Transform* t = GetTransform();
    glm::vec3 scale = t->LossyScale();
    float unit = m_height / kGlyphHeight;
    glm::vec3 centre = t->Position();
    glm::vec2 middle((m_extent.x + m_extent.z) * 0.5f, (m_extent.y + m_extent.w) * 0.5f);
    glm::vec3 right = view.right * (unit * scale.x);
    // Font rows count downwards
    glm::vec3 down = -view.up * (unit * scale.y);
    bool facing = glm::dot(glm::cross(right, -down), view.position - centre) >= 0.0f;

    auto& vertices = list.DynamicVertices();
    auto& indices = list.DynamicIndices();
    uint32_t firstIndex = uint32_t(indices.size());
    auto pushRect = [&](glm::vec4 r, float grow, Engine::Color32 color) {
        glm::vec3 a = centre + right * (r.x - grow - middle.x) + down * (r.y - grow - middle.y);
        glm::vec3 b = centre + right * (r.z + grow - middle.x) + down * (r.y - grow - middle.y);
        glm::vec3 c = centre + right * (r.z + grow - middle.x) + down * (r.w + grow - middle.y);
        glm::vec3 d = centre + right * (r.x - grow - middle.x) + down * (r.w + grow - middle.y);
        uint32_t base = uint32_t(vertices.size());
        vertices.push_back({d, color, {0.0f, 0.0f}});
        vertices.push_back({c, color, {1.0f, 0.0f}});
        vertices.push_back({b, color, {1.0f, 1.0f}});
        vertices.push_back({a, color, {0.0f, 1.0f}});
        if (facing) indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    };
    // Outline first: later triangles of one draw cover earlier ones
    if (m_outline > 0.0f && m_outlineColor.a > 0.0f) {
        Engine::Color32 outline(m_outlineColor);
        for (const glm::vec4& r : rects) pushRect(r, m_outline, outline);
    }
    Engine::Color32 fill(m_color);
    for (const glm::vec4& r : rects) pushRect(r, 0.0f, fill);

    const Engine::Material* material = SharedMaterial() ? SharedMaterial().get() : DefaultMaterial().get();
    list.AddDynamic(*material, firstIndex, uint32_t(indices.size()) - firstIndex, view.DepthOf(centre));
}

}  // namespace Game::Pickups
