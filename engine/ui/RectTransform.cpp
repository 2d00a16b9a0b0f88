/*
 * Computes each rectangle from its parent's and writes the resulting pivot position into the
 * transform. Setters only store values and mark the layout dirty; the work happens when a
 * rectangle is read, parents first. A shared epoch and the structure stamp let an unchanged
 * rectangle return at once, and a version number tells children and graphics that the rectangle
 * itself changed. The root takes its size from the canvas instead of from a parent.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::Describe(FieldList<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::m_anchorMin);
    f.Field("anchorMax", &RectTransform::m_anchorMax);
    f.Field("pivot", &RectTransform::m_pivot);
    f.Field("anchoredPosition", &RectTransform::m_anchoredPosition);
    f.Field("sizeDelta", &RectTransform::m_sizeDelta);
}

void RectTransform::Awake() {
    // Watching lasts until OnDestroy, and FindCanvas relies on it to walk through objects whose
    // components are already going.
    GetTransform()->SetWatched(true);
    MarkLayoutDirty();
}

void RectTransform::OnEnable() {
    if (Canvas* canvas = GetCanvas()) canvas->SetHierarchyDirty();
}

void RectTransform::OnDisable() {
    if (Canvas* canvas = GetCanvas()) canvas->SetHierarchyDirty();
}

void RectTransform::OnDestroy() { GetTransform()->SetWatched(false); }

void RectTransform::MarkLayoutDirty() {
    m_layoutDirty = true;
    // Makes every rectangle check its parents again on its next read, since any of them may sit
    // below this one.
    ++s_layoutEpoch;
    // The shared stamp tells the canvases to look again, as a move of the transform would
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition());
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    if (value == m_anchorMin) return;
    m_anchorMin = value;
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (value == m_anchorMax) return;
    m_anchorMax = value;
    MarkLayoutDirty();
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value == m_pivot) return;
    m_pivot = value;
    MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    if (value == m_anchoredPosition) return;
    m_anchoredPosition = value;
    MarkLayoutDirty();
}

glm::vec3 RectTransform::AnchoredPosition3D() const { return {m_anchoredPosition, GetTransform()->LocalPosition().z}; }

void RectTransform::SetAnchoredPosition3D(glm::vec3 value) {
    glm::vec3 local = GetTransform()->LocalPosition();
    // Layout never changes z, so it goes straight to the transform, while x and y go through the
    // anchored position.
    if (local.z != value.z) GetTransform()->SetLocalPosition({local.x, local.y, value.z});
    SetAnchoredPosition(glm::vec2(value));
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == m_sizeDelta) return;
    m_sizeDelta = value;
    MarkLayoutDirty();
}

// With position 10, size 100 and pivot 0.5, the offsets are 10 - 50 = -40 and 10 + 50 = 60.
glm::vec2 RectTransform::OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
glm::vec2 RectTransform::OffsetMax() const { return m_anchoredPosition + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }

// Moves the lower-left corner and leaves the upper-right one in place. From offsets -40 and 60
// with pivot 0.5, setting -20 gives an offset of 20: the size drops from 100 to 80 and the
// position goes from 10 to 20, so the upper offset is still 20 + 40 = 60.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 offset = value - OffsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += offset * (glm::vec2(1.0f) - m_pivot);
    MarkLayoutDirty();
}

// The mirror case: the size grows by the move and the position shifts by the pivot's share of it,
// which keeps the lower-left corner still.
void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - OffsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += offset * m_pivot;
    MarkLayoutDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->GetRect().Size()[i] : 0.0f;
    glm::vec2 delta = m_sizeDelta;
    // Takes off what the anchors already span. In a parent 1000 wide, anchors 0 and 1 with size
    // 800 give -200; anchors that meet give 800 itself.
    delta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    m_anchorMin[i] = m_anchorMax[i] = fromEnd ? 1.0f : 0.0f;
    m_sizeDelta[i] = size;
    // The position is the pivot's, so the pivot's distance from the near side is added to the
    // inset. Inset 20, size 100 and pivot 0.5 give 70 from the left edge and -70 from the right
    // one.
    m_anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
    MarkLayoutDirty();
}

RectTransform* RectTransform::ParentRect() const {
    // Looked up again when the parent changes, or while there is none to find
    const Transform* parent = GetTransform()->Parent();
    RectTransform* cached = m_parentRect.Get();
    if (parent != m_parentSeen || !cached) {
        m_parentSeen = parent;
        // Only the direct parent object is asked; one without a RectTransform gives null, and the
        // layout then works from a default Rect.
        cached = parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
        m_parentRect = cached;
    }
    return cached;
}

Canvas* RectTransform::GetCanvas() const {
    // Kept until a parent or sibling changes somewhere under a canvas (or the canvas goes)
    uint64_t stamp = Transform::WatchedStructureStamp();
    // A null result is not kept: a rectangle without a canvas walks its ancestors again on each
    // call.
    if (m_canvasStamp == stamp)
        if (Canvas* cached = m_canvas.Get()) return cached;
    m_canvasStamp = stamp;
    m_canvas = FindCanvas();
    return m_canvas.Get();
}

Canvas* RectTransform::FindCanvas() const {
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (Canvas* canvas = go->GetComponent<Canvas>()) return canvas;
        // A rectangle being torn down still counts (it is watched until its OnDestroy): its
        // graphics look for their canvas from OnDisable, after the whole subtree was marked
        if (!go->GetComponent<RectTransform>() && !t->IsWatched()) return nullptr;
    }
    return nullptr;
}

void RectTransform::SetRootRect(glm::vec2 size) {
    m_isRoot = true;
    // The canvas may call this repeatedly: the same size on an up-to-date root costs nothing and
    // leaves the epoch alone.
    if (size == m_rootSize && !m_layoutDirty) return;
    m_rootSize = size;
    m_layoutDirty = true;
    ++s_layoutEpoch;
}

void RectTransform::UpdateLayout() const {
    const uint64_t structure = Transform::WatchedStructureStamp();
    if (m_checkedEpoch == s_layoutEpoch && m_checkedStructure == structure && !m_layoutDirty) return;
    UpdateLayoutNow();
    m_checkedEpoch = s_layoutEpoch;
    // Stores the stamp taken before the work, so a structural change during the layout leads to
    // another check on the next read.
    m_checkedStructure = structure;
}

void RectTransform::UpdateLayoutNow() const {
    // A canvas's root places itself on the screen the first time it is asked
    if (!m_isRoot && !ParentRect())
        if (Canvas* canvas = GetComponent<Canvas>()) canvas->PlaceRoot();
    if (m_isRoot) {
        if (!m_layoutDirty) return;
        // Centred on the pivot: 1080 x 1920 with pivot 0.5 starts at (-540, -960). The root's
        // transform is not positioned here.
        m_rect = Rect(-m_pivot * m_rootSize, m_rootSize);
        m_layoutDirty = false;
        ++m_layoutVersion;
        return;
    }
    RectTransform* parent = ParentRect();
    Rect parentRect;
    // Versions start at 1, so 0 stands for having no parent.
    uint32_t parentVersion = 0;
    if (parent) {
        // Recursion brings the whole chain above up to date before its numbers are used.
        parent->UpdateLayout();
        parentRect = parent->m_rect;
        parentVersion = parent->m_layoutVersion;
    }
    // A parent that only moved keeps its version, and its children need no work: their positions
    // are relative to it and follow through the matrices.
    if (!m_layoutDirty && parentVersion == m_parentVersion) return;
    m_parentVersion = parentVersion;
    m_layoutDirty = false;

    glm::vec2 parentMin = parentRect.Min(), parentSize = parentRect.Size();
    glm::vec2 anchorMin = parentMin + m_anchorMin * parentSize;
    glm::vec2 anchorMax = parentMin + m_anchorMax * parentSize;
    glm::vec2 size = anchorMax - anchorMin + m_sizeDelta;
    // Take a parent spanning -500 to 500, anchors 0 and 1, sizeDelta -200, pivot 0.5 and anchored
    // position 30. The size is 1000 - 200 = 800, the pivot lands at 0 + 30 = 30, and the rectangle
    // runs from -400 to 400 around it.
    glm::vec2 pivotPosition = glm::mix(anchorMin, anchorMax, m_pivot) + m_anchoredPosition;

    Rect rect(-m_pivot * size, size);
    // The rectangle is relative to its own pivot, so a plain move leaves the version alone and
    // graphics keep their quads.
    if (!(rect == m_rect)) {
        m_rect = rect;
        ++m_layoutVersion;
    }
    Transform* transform = GetTransform();
    glm::vec3 local = transform->LocalPosition();
    // Written only on a real difference, so a layout that changes nothing does not touch the
    // transform.
    if (local.x != pivotPosition.x || local.y != pivotPosition.y)
        transform->SetLocalPosition({pivotPosition.x, pivotPosition.y, local.z});
}

Rect RectTransform::GetRect() const {
    UpdateLayout();
    return m_rect;
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    Rect r = GetRect();
    const glm::mat4& m = GetTransform()->LocalToWorldMatrix();
    glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

Rect RectTransform::ScreenRect() const {
    glm::vec3 corners[4];
    GetWorldCorners(corners);
    // All four corners are needed because rotation can make any of them the extreme one: a 100 x
    // 100 square turned by 45 degrees gives a box about 141 wide.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    UpdateLayout();
    // The point of the rectangle's plane that lands on the screen point: world space under an
    // overlay canvas is screen pixels, so only x and y of the matrix matter
    const glm::mat4& m = GetTransform()->LocalToWorldMatrix();
    // Inverts the 2 x 2 part of the matrix (glm indexes columns first). With scale 2 and no
    // rotation, det is 4, and a point (10, 6) from the pivot maps to (5, 3).
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    glm::vec2 r = screenPoint - glm::vec2(m[3][0], m[3][1]);
    localPoint = {(d * r.x - b * r.y) / det, (a * r.y - c * r.x) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    // Can be read directly, as the mapping above has just run the layout. Points exactly on an
    // edge count as inside.
    Rect r = m_rect;
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace Engine
