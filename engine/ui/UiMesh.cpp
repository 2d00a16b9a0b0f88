/*
 * Appends axis-aligned rectangles to a mesh as quads, writing positions and uvs in the same corner
 * order so that each corner keeps its own texture point. The quad stores bare texture pointers, so
 * their owners must outlive its use.
 */
#include "engine/ui/UiMesh.h"

namespace Engine {

void UiMesh::AddRect(const Rect& rect, const Rect& uv, const Color32& color, ScreenSample sample,
                     const Texture* texture, const CoverageTexture* coverage) {
    UiQuad q;
    q.corners[0] = {rect.x, rect.y};
    q.corners[1] = {rect.x, rect.y + rect.height};
    q.corners[2] = {rect.x + rect.width, rect.y + rect.height};
    q.corners[3] = {rect.x + rect.width, rect.y};
    q.uvs[0] = {uv.x, uv.y};
    q.uvs[1] = {uv.x, uv.y + uv.height};
    q.uvs[2] = {uv.x + uv.width, uv.y + uv.height};
    q.uvs[3] = {uv.x + uv.width, uv.y};
    q.color = color;
    q.sample = sample;
    q.texture = texture;
    q.coverage = coverage;
    m_quads.push_back(q);
}

}  // namespace Engine
