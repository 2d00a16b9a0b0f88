#pragma once

namespace Engine {

// Registers the UI components for templates ("Canvas", "CanvasScaler", "CanvasGroup",
// "RectTransform", "Image", "RawImage", "Text", "Mask", "Button", "Toggle"), the
// "SpriteAtlas" record, and the properties animation clips may drive:
//   RectTransform  anchoredPosition.x/y, sizeDelta.x/y, anchorMin.x/y, anchorMax.x/y, pivot.x/y
//   Image, RawImage, Text  color.r/g/b/a
//   CanvasGroup    alpha
// (Transform localScale / localEulerAngles and GameObject active are the engine's own.)
// Safe to call again after TypeRegistry::Reset.
void RegisterUiComponents();

}  // namespace Engine
