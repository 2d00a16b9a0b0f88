/*
 * Builds tweens for UI properties from pairs of plain get and set functions. Each public shortcut
 * picks a pair and hands it to one of two templates, which wrap it with the component in a
 * HandleAccess, add the tween to Tweens and set the component as its target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/platform/Assert.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// T is deduced from the getter, the setter and the end value together, so the three must agree
// exactly. That is why even the float setters take a const reference.
template <class Target, class T>
Tween On(Target* target, T (*get)(const Target&), void (*set)(Target&, const T&), const T& to, float duration) {
    SW_ASSERT(target, "a UI tween needs its component");
    // Covers builds in which the assertion does not stop the program: the caller gets a default
    // Tween and nothing is added.
    if (!target) return {};
    using Access = Detail::HandleAccess<Target, T>;
    return Tweens::Add(std::make_unique<Detail::ValueTween<T, Access>>(Access{target, get, set}, to), duration)
        .SetTarget(target);
}

// Differs from On in its end value: a single float for the alpha, although the property is read
// and written as a Color.
template <class Target>
Tween Alpha(Target* target, Color (*get)(const Target&), void (*set)(Target&, const Color&), float to, float duration) {
    SW_ASSERT(target, "a UI tween needs its component");
    if (!target) return {};
    using Access = Detail::HandleAccess<Target, Color>;
    return Tweens::Add(std::make_unique<Detail::AlphaTween<Access>>(Access{target, get, set}, to), duration)
        .SetTarget(target);
}

glm::vec2 AnchoredPosition(const RectTransform& r) { return r.AnchoredPosition(); }
void SetAnchoredPosition(RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); }
float AnchoredX(const RectTransform& r) { return r.AnchoredPosition().x; }
// The other axis is read afresh at each write, so an X tween and a Y tween can run on one
// rectangle without overwriting each other.
void SetAnchoredX(RectTransform& r, const float& x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); }
float AnchoredY(const RectTransform& r) { return r.AnchoredPosition().y; }
void SetAnchoredY(RectTransform& r, const float& y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); }
glm::vec2 SizeDelta(const RectTransform& r) { return r.SizeDelta(); }
void SetSizeDelta(RectTransform& r, const glm::vec2& v) { r.SetSizeDelta(v); }
Color GraphicColor(const Graphic& g) { return g.GetColor(); }
void SetGraphicColor(Graphic& g, const Color& c) { g.SetColor(c); }
// A group has only an alpha, so it is dressed up as a Color to fit Alpha; the white is filler that
// SetGroupAlpha ignores.
Color GroupAlpha(const CanvasGroup& g) { return Color(1, 1, 1, g.Alpha()); }
void SetGroupAlpha(CanvasGroup& g, const Color& c) { g.SetAlpha(c.a); }

}  // namespace

Tween DOAnchorPos(RectTransform* rect, glm::vec2 to, float duration) {
    return On(rect, &AnchoredPosition, &SetAnchoredPosition, to, duration);
}
Tween DOAnchorPosX(RectTransform* rect, float to, float duration) {
    return On(rect, &AnchoredX, &SetAnchoredX, to, duration);
}
Tween DOAnchorPosY(RectTransform* rect, float to, float duration) {
    return On(rect, &AnchoredY, &SetAnchoredY, to, duration);
}
Tween DOSizeDelta(RectTransform* rect, glm::vec2 to, float duration) {
    return On(rect, &SizeDelta, &SetSizeDelta, to, duration);
}
Tween DOColor(Graphic* graphic, const Color& to, float duration) {
    return On(graphic, &GraphicColor, &SetGraphicColor, to, duration);
}
Tween DOFade(Graphic* graphic, float to, float duration) {
    return Alpha(graphic, &GraphicColor, &SetGraphicColor, to, duration);
}
Tween DOFade(CanvasGroup* group, float to, float duration) {
    return Alpha(group, &GroupAlpha, &SetGroupAlpha, to, duration);
}

}  // namespace Engine
