/*
 * Turns masks into hit tests and clip rectangles. A change to a mask marks its canvas's hierarchy
 * dirty, while hit tests read the ancestors directly each time and keep no state.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Mask::Describe(FieldList<Mask>& f) { f.Field("showMaskGraphic", &Mask::m_showMaskGraphic); }

void Mask::Changed() {
    if (auto* rect = GetComponent<RectTransform>())
        if (Canvas* canvas = rect->GetCanvas()) canvas->SetHierarchyDirty();
}

void Mask::OnEnable() { Changed(); }
void Mask::OnDisable() { Changed(); }

void Mask::SetShowMaskGraphic(bool show) {
    if (show == m_showMaskGraphic) return;
    m_showMaskGraphic = show;
    Changed();
}

Rect Mask::ScreenClipRect() const {
    auto* rect = GetComponent<RectTransform>();
    return rect ? rect->ScreenRect() : Rect();
}

bool Mask::PassesMasksAbove(const GameObject& object, glm::vec2 screenPoint) {
    // Starts at the parent, so an object's own mask never blocks it. One failing mask is enough to
    // reject the point.
    for (Transform* t = object.GetTransform()->Parent(); t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (Mask* mask = go->GetComponent<Mask>(); mask && mask->IsActiveAndEnabled()) {
            auto* rect = go->GetComponent<RectTransform>();
            if (rect && !rect->ContainsScreenPoint(screenPoint)) return false;
        }
        // Tested after the mask, so a mask on the canvas's own object still counts, but nothing
        // above it does.
        if (go->GetComponent<Canvas>()) break;
    }
    return true;
}

}  // namespace Engine
