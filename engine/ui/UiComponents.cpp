/*
 * Ties the UI classes to the names that templates and animation clips use. RegisterUiComponents
 * registers the component types and the atlas record, then the animated properties, using small
 * templates that wrap a getter and a setter into a binding. The strings are part of the data
 * format, so renaming one breaks the data that uses it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Engine {
namespace {

// The accessors are template arguments, so the lambdas capture nothing and each property gets its
// own pair.
template <int Axis, glm::vec2 (RectTransform::*Get)() const, void (RectTransform::*Set)(glm::vec2)>
void RegisterVec2(const char* name) {
    AnimationBindings::Register<RectTransform>(
        "RectTransform", name, {"x", "y"},
        [](const RectTransform& r, float* out) {
            // The floats follow the order of the channel names above, x then y; both lambdas must
            // keep to it.
            glm::vec2 v = (r.*Get)();
            out[0] = v.x, out[1] = v.y;
        },
        [](RectTransform& r, const float* in) {
            (r.*Set)({in[0], in[1]});
        });
}

// Works for a type with GetColor and SetColor; component should be the name its type is registered
// under.
template <class G>
void RegisterColor(const char* component) {
    AnimationBindings::RegisterColor<G>(
        component, "color", [](const G& g) { return g.GetColor(); }, [](G& g, const Color& c) { g.SetColor(c); });
}

}  // namespace

void RegisterUiComponents() {
    TypeRegistry::RegisterComponent<Canvas>("Canvas");
    TypeRegistry::RegisterComponent<CanvasScaler>("CanvasScaler");
    TypeRegistry::RegisterComponent<CanvasGroup>("CanvasGroup");
    TypeRegistry::RegisterComponent<RectTransform>("RectTransform");
    // The data name differs from the class name here.
    TypeRegistry::RegisterComponent<UiImage>("Image");
    TypeRegistry::RegisterComponent<RawImage>("RawImage");
    TypeRegistry::RegisterComponent<Text>("Text");
    TypeRegistry::RegisterComponent<Mask>("Mask");
    TypeRegistry::RegisterComponent<Button>("Button");
    TypeRegistry::RegisterComponent<Toggle>("Toggle");
    // Must stay the name LoadAtlas in Sprite.cpp looks up, which registers the record itself when
    // it is not there.
    TypeRegistry::RegisterRecord<SpriteAtlasData>("SpriteAtlas");

    RegisterVec2<0, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>("anchoredPosition");
    RegisterVec2<0, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta>("sizeDelta");
    RegisterVec2<0, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin>("anchorMin");
    RegisterVec2<0, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax>("anchorMax");
    RegisterVec2<0, &RectTransform::Pivot, &RectTransform::SetPivot>("pivot");
    RegisterColor<UiImage>("Image");
    RegisterColor<RawImage>("RawImage");
    RegisterColor<Text>("Text");
    AnimationBindings::RegisterFloat<CanvasGroup>(
        "CanvasGroup", "alpha", [](const CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

}  // namespace Engine
