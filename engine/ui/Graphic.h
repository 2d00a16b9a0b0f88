#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Canvas;
class RectTransform;

// Base of everything a canvas draws (images, raw images, text). Its object needs a
// RectTransform and a Canvas above it. The graphic makes its quads (PopulateMesh) only when
// it changed; the canvas places, colours and batches them.
//
// The drawn colour is colour x tint x the alpha of the canvas groups above; the tint is what
// a selectable's colour transition sets, so game code may own the colour freely.
class Graphic : public Behaviour {
public:
    ~Graphic() override;

    static void Describe(FieldList<Graphic>& f);

    Color GetColor() const { return m_color; }
    void SetColor(const Color& color);
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha);
    // Whether pointer presses can land on it (and stop there)
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value);
    // Colour multiplied in by a selectable's transition; white when none
    Color Tint() const { return m_tint; }
    void SetTint(const Color& tint);

    RectTransform* GetRectTransform() const;
    // The canvas above it, or null
    Canvas* GetCanvas() const;

    // Whether a screen point (pixels, origin bottom left) lands on this graphic: inside its
    // rectangle and inside every mask above it
    virtual bool Raycast(glm::vec2 screenPoint) const;

    // Its quads must be made again (a derived class's property changed)
    void SetVerticesDirty();

    // Engine side: the quads in its own space, made again if they were dirty
    const UiMesh& Mesh();
    // Its quads are out of date (a property or its rectangle's size changed)
    bool VerticesDirty() const;
    // Its quads or its tint changed since the canvas last wrote it
    bool NeedsEmit() const { return m_emitDirty; }
    void ClearEmit() { m_emitDirty = false; }
    // Engine side: the canvas's slot of this graphic
    int& BatchSlot() { return m_batchSlot; }
    // Engine side: the canvas whose draws hold it, told when it goes
    void SetDrawnBy(Canvas* canvas);
    // Engine side: grows whenever a graphic is freed, however it went (its callbacks may have
    // failed or been overridden), so canvases know to look for graphics they hold that are gone
    static uint64_t FreedCount() { return s_freed; }

protected:
    Graphic() = default;
    // Fills `mesh` (cleared) with the quads for `rect` (the RectTransform's own rectangle)
    virtual void PopulateMesh(UiMesh& mesh, const Rect& rect) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void NotifyCanvas();

    Color m_color = Color::White;
    Color m_tint = Color::White;
    bool m_raycastTarget = true;
    bool m_verticesDirty = true;
    bool m_emitDirty = true;
    uint32_t m_layoutVersion = 0;
    UiMesh m_mesh;
    int m_batchSlot = -1;
    mutable Handle<RectTransform> m_rect;
    // A graphic on its way to destruction no longer finds the canvas above it (its own
    // components are not found once they go), and that canvas must still learn that it goes
    Handle<Canvas> m_drawnBy;
    static inline uint64_t s_freed = 0;
};

}  // namespace Engine
