#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Geometry.h"

namespace Engine {

// Clips everything below it to its rectangle (the screen box around it, for a rotated one)
// and stops pointer hits outside it. Its own graphic is drawn unless showMaskGraphic is off.
// Nested masks clip to their overlap. A mask splits its canvas's batches at its edges.
class Mask final : public Behaviour {
public:
    static void Describe(FieldList<Mask>& f);

    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show);

    // The clip rectangle in screen pixels
    Rect ScreenClipRect() const;
    // Whether masks on `object`'s ancestors (not the object itself) let a screen point through
    static bool PassesMasksAbove(const GameObject& object, glm::vec2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool m_showMaskGraphic = true;
};

}  // namespace Engine
