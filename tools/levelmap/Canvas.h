#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace LevelMap {

// A picture drawn on the CPU: filled shapes with alpha blending and a small pixel font
class Canvas {
public:
    Canvas(int width, int height, Engine::Color32 background);

    void FillRect(glm::vec2 min, glm::vec2 max, Engine::Color32 color);
    void FillCircle(glm::vec2 centre, float radius, Engine::Color32 color);
    void Ring(glm::vec2 centre, float radius, float thickness, Engine::Color32 color);
    // A convex polygon, corners in order
    void FillConvex(const glm::vec2* corners, int count, Engine::Color32 color);
    void Line(glm::vec2 a, glm::vec2 b, float thickness, Engine::Color32 color);
    // Top left at `topLeft`, in font pixels times `scale`
    void Text(glm::vec2 topLeft, std::string_view text, Engine::Color32 color, float scale = 2.0f);
    static float TextWidth(std::string_view text, float scale = 2.0f);

    const Engine::Image& Picture() const { return m_image; }

private:
    void Blend(int x, int y, Engine::Color32 color, float coverage = 1.0f);

    Engine::Image m_image;
};

}  // namespace LevelMap
