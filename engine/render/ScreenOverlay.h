#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace Engine {

class DrawList;
class Material;

// Quads and text drawn over every camera's image for one frame, in the order they were
// added; pixel coordinates with the origin at the bottom left. Cleared after each frame
class ScreenOverlay {
public:
    ScreenOverlay();

    // With no material the quad is a flat colour; a material's texture is mapped by `uv`
    void AddQuad(const Rect& pixels, const Color& color, const Material* material = nullptr,
                 const Rect& uv = Rect(0, 0, 1, 1));
    // A small built-in pixel font; `topLeft` is where the first line's top left goes
    void AddText(glm::vec2 topLeft, std::string_view text, const Color& color, float scale = 2.0f);
    static float TextWidth(std::string_view text, float scale = 2.0f);
    static float LineHeight(float scale = 2.0f);

    bool Empty() const { return m_items.empty(); }
    void Clear();

    // Engine side: the quads as dynamic geometry, in order
    void Fill(DrawList& list) const;

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        Color32 color;
    };
    struct Item {
        const Material* material;
        size_t firstVertex;
        size_t vertexCount;  // four per quad
    };

    void Push(const Material* material, const Vertex (&quad)[4]);

    std::shared_ptr<Material> m_flat;
    std::vector<Vertex> m_vertices;
    std::vector<Item> m_items;
};

}  // namespace Engine
