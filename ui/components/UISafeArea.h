#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Geometry.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Helpers {

// Keeps its rectangle on the screen's safe area (clear of a notch and a home bar); the window
// manager creates every managed element below it
class UISafeArea : public Engine::Behaviour {
public:
    // Off for what is drawn over the banner itself
    bool m_keepClearOfBanner = true;

    // Screen pixels at the bottom of the safe area that the banner ad covers; 0 without one
    static void SetBannerHeight(float pixels);
    static float BannerHeight();

    // The rectangle last applied, screen pixels with the origin at the bottom left
    Engine::Rect LastSafeArea() const { return m_lastSafeArea; }

    static void Describe(Engine::FieldList<UISafeArea>& f) {
        f.Field("m_keepClearOfBanner", &UISafeArea::m_keepClearOfBanner);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplySafeArea(const Engine::Rect& area);

    Engine::Handle<Engine::RectTransform> m_transform;
    Engine::Rect m_lastSafeArea;
};

// Chooses how its canvas scales with the screen: on a screen wider than `targetAspect` the
// canvas matches the height, otherwise the width, so a 9:16 layout always fits
class CanvasAspectSetter : public Engine::Behaviour {
public:
    // Width over height
    float targetAspect = 0.5625f;

    static void Describe(Engine::FieldList<CanvasAspectSetter>& f);

    // Sets the match for the canvas's current size; creation does this once
    void Apply();

protected:
    void Awake() override { Apply(); }
};

}  // namespace Helpers
