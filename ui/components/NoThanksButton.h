#pragma once

#include <functional>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class Text;
class UiImage;
}  // namespace Engine

namespace Assets::Scripts::Game {

// The quiet way out of an offer: a button that fades in a few seconds after the offer shows,
// so the offer is seen first. Showing and hiding only change how it looks; whether it takes
// clicks is its owner's call (SetInteractable)
class NoThanksButton : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Button> button;
    // Either may be missing
    Engine::Handle<Engine::UiImage> image;
    Engine::Handle<Engine::Text> label;
    // The template's delay wins over the caller's
    bool shouldUsePrefabTime = false;
    float delayTime = 3.0f;

    static constexpr float kFadeSeconds = 0.3f;

    // Image, then label, each from transparent to opaque in 0.3 s, after `delay` seconds of
    // real time
    void Show(float delay = 3.0f);
    // Transparent at once
    void Hide();
    bool IsShowed() const { return _isShowed; }

    // The click handlers of its button; AddListener returns the id RemoveListener takes
    int AddListener(std::function<void()> handler);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void SetInteractable(bool interactable);

    static void Describe(Engine::FieldList<NoThanksButton>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);

    bool _isShowed = false;
    Engine::Sequence _labelTween;
};

}  // namespace Assets::Scripts::Game
