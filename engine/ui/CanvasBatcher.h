#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/ScreenGeometry.h"

namespace Engine {

class Canvas;
class Graphic;
class Mask;
class CanvasGroup;
struct CanvasStats;

// Engine side of a canvas: its graphics in drawing order, each with a slot of quads in one
// vertex array, and the draws over that array. A graphic that changes is written again into
// its own slot; the slots and the draws are made again only when the order, the textures or
// a slot's size change.
class CanvasBatcher {
public:
    // Brings the geometry up to date with the canvas's tree
    void Update(Canvas& canvas, CanvasStats& stats);
    // Also forgets the graphics waiting: collecting the tree again writes them all
    void MarkHierarchyDirty() {
        m_hierarchyDirty = true;
        m_pending.clear();
    }
    // A canvas group's alpha changed: colours change, nothing moves
    void MarkAlphaDirty() { m_alphaDirty = true; }
    // A graphic whose quads or colours changed
    void MarkGraphicDirty(Graphic* graphic);
    const ScreenGeometry& Geometry() const { return m_geometry; }
    // Graphics waiting to be written again at the next update
    size_t PendingCount() const { return m_pending.size(); }

private:
    static constexpr size_t kPendingPerElement = 4;
    static constexpr size_t kPendingSpare = 64;

    struct Clip {
        bool clipped = false;
        Rect rect;
        Handle<Mask> mask;  // whose rectangle it is, within its parent clip's
        int parent = 0;
    };
    // A canvas group, within the nearest one above it
    struct GroupNode {
        Handle<CanvasGroup> group;
        int parent = -1;
        float alpha = 1.0f;
    };
    struct Element {
        Graphic* graphic = nullptr;
        // The same graphic, found again only while it lives: the element may outlast it
        Handle<Graphic> handle;
        int clip = 0;
        int group = -1;
        float alpha = 1.0f;
        bool hidden = false;  // a mask's own graphic, not shown
        glm::mat4 matrix{0.0f};
        uint32_t firstQuad = 0;
        uint32_t capacity = 0;
        uint32_t count = 0;
        // What its quads sample, when they all sample the same
        const Texture* texture = nullptr;
        const CoverageTexture* coverage = nullptr;
        bool mixed = false;
    };

    void Collect(Canvas& canvas, std::vector<Element>& out);
    void CollectUnder(class Transform* transform, int clip, int group, std::vector<Element>& out, bool root);
    // Writes the element's quads into its slot; false when they no longer fit it
    bool Emit(Element& element, CanvasStats& stats, bool& texturesChanged);
    void AssignSlots(CanvasStats& stats);
    void BuildDraws();
    void Publish();
    // Re-places what moved; false when the structure must be collected again
    void Restructure(Canvas& canvas, CanvasStats& stats, bool& changed, bool& texturesChanged, bool& overflow);
    void Replace(CanvasStats& stats, bool& changed, bool& texturesChanged, bool& overflow);
    // Clip rectangles of masks that moved; true when one changed
    bool UpdateClips();
    // Whether a graphic of the elements was freed (it may not have told the canvas)
    bool LostGraphic() const;
    // Alphas of the groups again, and the graphics under those that changed written again
    void RefreshAlphas(CanvasStats& stats, bool& changed, bool& texturesChanged, bool& overflow);

    std::vector<Element> m_elements;
    std::vector<Clip> m_clips;
    std::vector<GroupNode> m_groups;
    std::vector<Handle<Graphic>> m_pending;
    std::vector<ScreenVertex> m_vertices;
    std::vector<ScreenDraw> m_draws;
    ScreenGeometry m_geometry;
    uint64_t m_version = 1;
    uint64_t m_stamp = 0;
    uint64_t m_structureStamp = 0;
    uint64_t m_freedSeen = 0;
    glm::ivec2 m_screen{0};
    float m_scale = 0.0f;
    bool m_hierarchyDirty = true;
    bool m_alphaDirty = false;
};

}  // namespace Engine
