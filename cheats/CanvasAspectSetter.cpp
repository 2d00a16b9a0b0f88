/*
 * Compares the canvas's pixel width over height with the target once; at 1080 by 1920 both are
 * 0.5625, so the width is matched.
 */
#include "cheats/CanvasAspectSetter.h"

#include "engine/ui/Canvas.h"

namespace Game::Debug {

void CanvasAspectSetter::Awake() {
    auto* canvas = GetComponent<Engine::Canvas>();
    auto* scaler = GetComponent<Engine::CanvasScaler>();
    if (!canvas || !scaler) return;
    const Engine::Rect pixels = canvas->PixelRect();
    if (pixels.height <= 0.0f) return;
    scaler->SetMatchWidthOrHeight(_targetAspect < pixels.width / pixels.height ? 1.0f : 0.0f);
}

}  // namespace Game::Debug
