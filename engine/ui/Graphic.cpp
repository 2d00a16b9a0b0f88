/*
 * Keeps a drawn element's quads and its canvas's copy of them up to date through two flags. A
 * colour change marks the quads stale, a tint change only the copy, and both tell the canvas. The
 * quads are made again only when Mesh is asked for them and the flag or the rectangle's layout
 * version says so. Enabling and disabling make the canvas look at its hierarchy again.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Graphic::~Graphic() {
    ++s_freed;
    Canvas::NoteHitChange();
}

void Graphic::Describe(FieldList<Graphic>& f) {
    f.Field("color", &Graphic::m_color);
    f.Field("raycastTarget", &Graphic::m_raycastTarget);
}

// An object without a RectTransform gets one here, so even a const query can add a component. The
// handle saves the lookup on later calls.
RectTransform* Graphic::GetRectTransform() const {
    if (RectTransform* rect = m_rect.Get()) return rect;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = GetGameObject()->AddComponent<RectTransform>();
    m_rect = rect;
    return rect;
}

Canvas* Graphic::GetCanvas() const { return GetRectTransform()->GetCanvas(); }

void Graphic::NotifyCanvas() {
    // Set before the active check, so a change made while disabled is still pending afterwards.
    m_emitDirty = true;
    if (!IsActiveAndEnabled()) return;
    if (Canvas* canvas = GetCanvas()) canvas->MarkGraphicDirty(this);
}

void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
    NotifyCanvas();
}

void Graphic::SetColor(const Color& color) {
    if (color == m_color) return;
    m_color = color;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) {
    Color c = m_color;
    c.a = alpha;
    SetColor(c);
}

void Graphic::SetRaycastTarget(bool value) {
    m_raycastTarget = value;
    Canvas::NoteHitChange();
}

void Graphic::SetTint(const Color& tint) {
    if (tint == m_tint) return;
    // The vertices stay valid, so a colour fade never runs PopulateMesh.
    m_tint = tint;
    NotifyCanvas();
}

bool Graphic::VerticesDirty() const {
    return m_verticesDirty || GetRectTransform()->LayoutVersion() != m_layoutVersion;
}

const UiMesh& Graphic::Mesh() {
    RectTransform* rect = GetRectTransform();
    // GetRect has to come before the version test: it runs the layout, which may raise the version
    // compared below.
    Rect r = rect->GetRect();
    if (m_verticesDirty || rect->LayoutVersion() != m_layoutVersion) {
        m_mesh.Clear();
        PopulateMesh(m_mesh, r);
        m_layoutVersion = rect->LayoutVersion();
        m_verticesDirty = false;
        m_emitDirty = true;
    }
    return m_mesh;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    if (!GetRectTransform()->ContainsScreenPoint(screenPoint)) return false;
    return Mask::PassesMasksAbove(*GetGameObject(), screenPoint);
}

void Graphic::OnEnable() {
    m_verticesDirty = true;
    Canvas* canvas = GetCanvas();
    // Remembered so that OnDisable can still reach this canvas when GetCanvas finds another or
    // none.
    m_drawnBy = canvas;
    if (canvas) canvas->SetHierarchyDirty();
}

void Graphic::OnDisable() {
    Canvas* canvas = GetCanvas();
    if (canvas) canvas->SetHierarchyDirty();
    // Going from under the canvas that draws it (destroyed, or moved to another tree): that one
    // keeps a pointer to it until told
    if (Canvas* previous = m_drawnBy.Get(); previous && previous != canvas) previous->SetHierarchyDirty();
    m_drawnBy.Reset();
    m_batchSlot = -1;
}

void Graphic::OnDestroy() { m_batchSlot = -1; }

void Graphic::SetDrawnBy(Canvas* canvas) { m_drawnBy = canvas; }

}  // namespace Engine
