#include "tools/levelmap/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/EasyFont.h"

namespace LevelMap {

Canvas::Canvas(int width, int height, Engine::Color32 background) {
    m_image.width = width;
    m_image.height = height;
    m_image.pixels.assign(size_t(width) * size_t(height), background);
}

void Canvas::Blend(int x, int y, Engine::Color32 color, float coverage) {
    if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height) return;
    Engine::Color32& p = m_image.pixels[size_t(y) * size_t(m_image.width) + size_t(x)];
    float a = std::clamp(coverage, 0.0f, 1.0f) * float(color.a) / 255.0f;
    auto mix = [a](uint8_t under, uint8_t over) {
        return uint8_t(std::lround(float(under) + (float(over) - float(under)) * a));
    };
    p = Engine::Color32(mix(p.r, color.r), mix(p.g, color.g), mix(p.b, color.b), 255);
}

void Canvas::FillRect(glm::vec2 min, glm::vec2 max, Engine::Color32 color) {
    for (int y = int(std::floor(min.y)); y < int(std::ceil(max.y)); ++y)
        for (int x = int(std::floor(min.x)); x < int(std::ceil(max.x)); ++x) Blend(x, y, color);
}

void Canvas::FillCircle(glm::vec2 centre, float radius, Engine::Color32 color) {
    for (int y = int(centre.y - radius - 1); y <= int(centre.y + radius + 1); ++y)
        for (int x = int(centre.x - radius - 1); x <= int(centre.x + radius + 1); ++x) {
            float d = glm::length(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - centre);
            Blend(x, y, color, radius + 0.5f - d);
        }
}

void Canvas::Ring(glm::vec2 centre, float radius, float thickness, Engine::Color32 color) {
    for (int y = int(centre.y - radius - thickness); y <= int(centre.y + radius + thickness); ++y)
        for (int x = int(centre.x - radius - thickness); x <= int(centre.x + radius + thickness); ++x) {
            float d = std::abs(glm::length(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - centre) - radius);
            Blend(x, y, color, thickness * 0.5f + 0.5f - d);
        }
}

void Canvas::FillConvex(const glm::vec2* corners, int count, Engine::Color32 color) {
    if (count < 3) return;
    glm::vec2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < count; ++i) lo = glm::min(lo, corners[i]), hi = glm::max(hi, corners[i]);
    // The winding decides which side of each edge is inside
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        glm::vec2 a = corners[i], b = corners[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    float sign = area >= 0.0f ? 1.0f : -1.0f;
    for (int y = int(std::floor(lo.y)); y <= int(std::ceil(hi.y)); ++y)
        for (int x = int(std::floor(lo.x)); x <= int(std::ceil(hi.x)); ++x) {
            glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            bool inside = true;
            for (int i = 0; i < count && inside; ++i) {
                glm::vec2 a = corners[i], b = corners[(i + 1) % count];
                inside = sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) >= 0.0f;
            }
            if (inside) Blend(x, y, color);
        }
}

void Canvas::Line(glm::vec2 a, glm::vec2 b, float thickness, Engine::Color32 color) {
    glm::vec2 d = b - a;
    float length = glm::length(d);
    if (length < 1e-4f) {
        FillCircle(a, thickness * 0.5f, color);
        return;
    }
    glm::vec2 n = glm::vec2(-d.y, d.x) / length * (thickness * 0.5f);
    const glm::vec2 quad[4] = {a + n, b + n, b - n, a - n};
    FillConvex(quad, 4, color);
}

void Canvas::Text(glm::vec2 topLeft, std::string_view text, Engine::Color32 color, float scale) {
    struct FontVertex {
        float x, y, z;
        unsigned char rgba[4];
    };
    std::string copy(text);
    std::vector<FontVertex> buffer(copy.size() * 280 + 64);
    unsigned char rgba[4] = {255, 255, 255, 255};
    int quads =
        stb_easy_font_print(0.0f, 0.0f, copy.data(), rgba, buffer.data(), int(buffer.size() * sizeof(FontVertex)));
    for (int q = 0; q < quads; ++q) {
        const FontVertex& lo = buffer[size_t(q * 4)];
        const FontVertex& hi = buffer[size_t(q * 4 + 2)];
        FillRect(topLeft + glm::vec2(lo.x, lo.y) * scale, topLeft + glm::vec2(hi.x, hi.y) * scale, color);
    }
}

float Canvas::TextWidth(std::string_view text, float scale) {
    std::string copy(text);
    return float(stb_easy_font_width(copy.data())) * scale;
}

}  // namespace LevelMap
