/*
 * Fades a button's image and label in after a delay and forwards click handlers and
 * interactability to the button itself. Show and Hide share one sequence, and both kill it before
 * they touch the transparency, so two fades do not compete. IsShowed turns true only when the
 * whole fade has finished, not when Show is called.
 */
#include "ui/components/NoThanksButton.h"

#include "common/extensions/EngineExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"

namespace Assets::Scripts::Game {

void NoThanksButton::Describe(Engine::FieldList<NoThanksButton>& f) {
    f.Field("button", &NoThanksButton::button).Required();
    f.Field("image", &NoThanksButton::image);
    f.Field("label", &NoThanksButton::label);
    f.Field("shouldUsePrefabTime", &NoThanksButton::shouldUsePrefabTime);
    f.Field("delayTime", &NoThanksButton::delayTime);
}

void NoThanksButton::Awake() {
    // The label is the first text of the button when the template names none
    if (!label.Get())
        if (auto* text = GetGameObject()->GetComponentInChildren<Engine::Text>(true)) label = text;
}

void NoThanksButton::OnDestroy() { _labelTween.Kill(); }

void NoThanksButton::Show(float delay) {
    // With shouldUsePrefabTime set and delayTime at 2, Show(5) waits 2 seconds.
    if (shouldUsePrefabTime) delay = delayTime;
    _labelTween.Kill();
    _isShowed = false;
    // A missing image or label simply leaves its step out. With both present the steps follow each
    // other, so after a delay of 3 seconds the image is opaque at 3.3 and the label at 3.6, which
    // is when IsShowed becomes true.
    _labelTween = Engine::Sequence::Create();
    if (Engine::UiImage* picture = image.Get()) {
        picture->SetAlpha(0.0f);
        _labelTween.Append(Engine::DOFade(picture, 1.0f, kFadeSeconds));
    }
    if (Engine::Text* text = label.Get()) {
        text->SetAlpha(0.0f);
        _labelTween.Append(Engine::DOFade(text, 1.0f, kFadeSeconds));
    }
    // The callback may come seconds later, so it looks the button up through a handle instead of
    // relying on the pointer.
    Engine::Handle<NoThanksButton> self = this;
    _labelTween.SetDelay(delay).SetUpdate(true).SetLink(GetGameObject()).OnComplete([self] {
        if (NoThanksButton* shown = self.Get()) shown->_isShowed = true;
    });
    _labelTween.Play();
}

// The kill comes first: a fade still waiting or running would otherwise bring the button back and
// mark it as shown.
void NoThanksButton::Hide() {
    _labelTween.Kill();
    SetAlpha(0.0f);
    _isShowed = false;
}

void NoThanksButton::SetAlpha(float alpha) {
    if (Engine::UiImage* picture = image.Get()) picture->SetAlpha(alpha);
    if (Engine::Text* text = label.Get()) text->SetAlpha(alpha);
}

// Returns 0 when there is no button, in which case the handler is dropped and will not be called.
// Otherwise the id belongs to the current button, and RemoveListener looks for it there.
int NoThanksButton::AddListener(std::function<void()> handler) {
    Engine::Button* target = button.Get();
    return target ? Helpers::EngineExtensions::AddListener(*target, std::move(handler)) : 0;
}

void NoThanksButton::RemoveListener(int id) {
    if (Engine::Button* target = button.Get()) Helpers::EngineExtensions::RemoveListener(*target, id);
}

void NoThanksButton::RemoveAllListeners() {
    if (Engine::Button* target = button.Get()) Helpers::EngineExtensions::RemoveAllListeners(*target);
}

void NoThanksButton::SetInteractable(bool interactable) {
    if (Engine::Button* target = button.Get()) target->SetInteractable(interactable);
}

}  // namespace Assets::Scripts::Game
