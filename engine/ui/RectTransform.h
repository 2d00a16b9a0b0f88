#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Geometry.h"

namespace Engine {

class Canvas;
class Transform;

// The rectangle of a UI element, inside its parent's rectangle. It sits on the same object as
// the ordinary Transform and places it: each layout sets the transform's local position from
// the anchors, pivot and anchored position, while rotation and scale stay the transform's own
// (Transform::SetLocalScale, SetLocalEulerAngles; animations and tweens use those). Units are
// canvas units (pixels of the 1080 x 1920 reference screen under a scaling canvas).
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   pivot                the point (fractions of this rectangle) that position, rotation and
//                        scale are about
//   anchoredPosition     the pivot's offset from the anchor point (between the anchors, by pivot)
//   sizeDelta            the size beyond the anchor box (the whole size when both anchors meet)
class RectTransform final : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    static void Describe(FieldList<RectTransform>& f);

    glm::vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    glm::vec2 Pivot() const { return m_pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 value);
    // With the transform's local z
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 value);
    glm::vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    // The lower-left and upper-right corners' offsets from their anchors
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 value);
    // Keeps the anchors and the pivot's place; sets sizeDelta so the size on `axis` is `size`
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both corners to one edge of the parent, `inset` from it, `size` across
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // This rectangle in its own space: the pivot is (0, 0), x to the right, y up
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    // Corners in world space (screen pixels for an overlay canvas): bottom-left, top-left,
    // top-right, bottom-right
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;
    // The screen-pixel box around the world corners, origin at the bottom left
    Rect ScreenRect() const;
    // Whether a screen point (pixels, origin bottom left) lies inside the rectangle, rotation
    // and scale included
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // The screen point in this rectangle's own space (as GetRect); false when it cannot be
    // mapped (a rectangle scaled to nothing)
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;

    // The canvas this rectangle draws on (nearest above it, itself included), or null
    Canvas* GetCanvas() const;
    // The nearest RectTransform above, or null
    RectTransform* ParentRect() const;

    // Engine side: brings the rectangle and the transform's position up to date with the
    // parent's rectangle; cheap when nothing changed
    void UpdateLayout() const;
    // Engine side: the canvas sets its own root rectangle from the screen
    void SetRootRect(glm::vec2 size);
    // Engine side: changes whenever this rectangle's size changes
    uint32_t LayoutVersion() const { return m_layoutVersion; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MarkLayoutDirty();
    void UpdateLayoutNow() const;
    Canvas* FindCanvas() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f};

    mutable Handle<RectTransform> m_parentRect;
    mutable Handle<Canvas> m_canvas;
    mutable uint64_t m_canvasStamp = 0;
    mutable const Transform* m_parentSeen = nullptr;
    mutable Rect m_rect;
    mutable glm::vec2 m_parentSize{-1.0f};
    mutable uint32_t m_parentVersion = 0;
    mutable uint32_t m_layoutVersion = 1;
    mutable bool m_layoutDirty = true;
    bool m_isRoot = false;
    glm::vec2 m_rootSize{0.0f};
    // Any rectangle's change grows the epoch; a rectangle checked in this epoch, with the
    // same parents, is up to date without asking its parents again
    mutable uint64_t m_checkedEpoch = 0;
    mutable uint64_t m_checkedStructure = 0;
    static inline uint64_t s_layoutEpoch = 1;
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::RectTransform::Axis, {"Horizontal", Engine::RectTransform::Axis::Horizontal},
              {"Vertical", Engine::RectTransform::Axis::Vertical});
