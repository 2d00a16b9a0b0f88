#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/ScreenGeometry.h"

namespace Engine {

class Texture;
class CoverageTexture;

// One quad of a graphic, in its RectTransform's own space (pivot at 0, y up). Corners in the
// order bottom-left, top-left, top-right, bottom-right; a triangle repeats its last corner
struct UiQuad {
    glm::vec2 corners[4];
    glm::vec2 uvs[4];
    Color32 color;
    ScreenSample sample = ScreenSample::Flat;
    const Texture* texture = nullptr;
    const CoverageTexture* coverage = nullptr;
};

// The quads a graphic draws, made again only when the graphic changes
class UiMesh {
public:
    void Clear() { m_quads.clear(); }
    // An axis-aligned quad: `uv` is mapped corner to corner onto `rect`
    void AddRect(const Rect& rect, const Rect& uv, const Color32& color, ScreenSample sample,
                 const Texture* texture = nullptr, const CoverageTexture* coverage = nullptr);
    void AddQuad(const UiQuad& quad) { m_quads.push_back(quad); }
    const std::vector<UiQuad>& Quads() const { return m_quads; }
    size_t Size() const { return m_quads.size(); }

private:
    std::vector<UiQuad> m_quads;
};

}  // namespace Engine
