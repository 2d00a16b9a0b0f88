/*
 * Fits a rectangle's anchors to the screen's safe area every frame, and picks which screen side a
 * canvas scales by. The banner height is one value shared by all instances, so a change made
 * through the static setter reaches each of them at its next Update. The canvas part runs once on
 * creation and again only when Apply is called.
 */
#include "ui/components/UISafeArea.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Helpers {
namespace {

float& BannerPixels() {
    static float pixels = 0.0f;
    return pixels;
}

}  // namespace

void UISafeArea::SetBannerHeight(float pixels) { BannerPixels() = std::max(pixels, 0.0f); }

float UISafeArea::BannerHeight() { return BannerPixels(); }

void UISafeArea::Awake() {
    m_transform = GetComponent<Engine::RectTransform>();
    Update();
}

void UISafeArea::Update() {
    Engine::Rect area = Engine::Screen::SafeArea();
    // The windows move up over the banner, so it hides nothing of theirs
    if (m_keepClearOfBanner && BannerPixels() > 0.0f) {
        // A banner taller than the area uses up the whole height and leaves 0, not less. With y
        // 100, height 1800 and a banner of 150 the area becomes y 250, height 1650, and its top
        // stays at 1900.
        float cut = std::min(BannerPixels(), area.height);
        area = Engine::Rect(area.x, area.y + cut, area.width, area.height - cut);
    }
    ApplySafeArea(area);
}

void UISafeArea::ApplySafeArea(const Engine::Rect& area) {
    m_lastSafeArea = area;
    Engine::RectTransform* rect = m_transform.Get();
    glm::vec2 screen = Engine::Screen::Size();
    // The anchors are fractions of the screen, so a zero size must stop here before the divisions.
    if (!rect || screen.x <= 0.0f || screen.y <= 0.0f) return;
    glm::vec2 anchorMin = area.Min() / screen;
    glm::vec2 anchorMax = area.Max() / screen;
    // Set only on a change, so an unchanged area leaves the layout clean
    if (rect->AnchorMin() != anchorMin) rect->SetAnchorMin(anchorMin);
    if (rect->AnchorMax() != anchorMax) rect->SetAnchorMax(anchorMax);
}

void CanvasAspectSetter::Describe(Engine::FieldList<CanvasAspectSetter>& f) {
    f.Field("targetAspect", &CanvasAspectSetter::targetAspect);
}

void CanvasAspectSetter::Apply() {
    auto* canvas = GetComponent<Engine::Canvas>();
    auto* scaler = GetComponent<Engine::CanvasScaler>();
    if (!canvas || !scaler) return;
    Engine::Rect pixels = canvas->PixelRect();
    if (pixels.height <= 0.0f) return;
    scaler->SetMatchWidthOrHeight(targetAspect < pixels.width / pixels.height ? 1.0f : 0.0f);
}

}  // namespace Helpers
