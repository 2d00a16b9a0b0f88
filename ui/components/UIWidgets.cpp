/*
 * Tints a whole group of images and texts with a button's state, opens a link on a click and plays
 * sounds on press and release. For the tint, a state change only stores the end colour and starts
 * a timer; Update then moves every gathered graphic towards its share of that colour. The group
 * and its template colours are collected once, before the first tint is written.
 */
#include "ui/components/UIWidgets.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Helpers {

namespace {

Engine::Color MoveTowards(const Engine::Color& from, const Engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Engine::Color Times(const Engine::Color& a, const Engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void UIMultipleImageButtonSettings::Describe(Engine::FieldList<UIMultipleImageButtonSettings>& f) {
    f.Field("m_ignoreButtonSelfImage", &UIMultipleImageButtonSettings::m_ignoreButtonSelfImage);
    f.Field("m_findChildren", &UIMultipleImageButtonSettings::m_findChildren);
    f.Field("m_fadeTexts", &UIMultipleImageButtonSettings::m_fadeTexts);
}

void UIMultipleImageButton::Describe(Engine::FieldList<UIMultipleImageButton>& f) { f.Inherit<Engine::Button>(); }

void UIMultipleImageButton::Start() {
    Engine::Button::Start();
    Gather();
}

void UIMultipleImageButton::Gather() {
    // Start and Update both call this, so the group is ready whichever runs first. A second pass
    // would take already tinted colours for the originals and add every graphic twice.
    if (m_gathered) return;
    m_gathered = true;
    m_settings = GetComponent<UIMultipleImageButtonSettings>();
    UIMultipleImageButtonSettings defaults;
    const UIMultipleImageButtonSettings& settings = m_settings ? *m_settings.Get() : defaults;
    Engine::Transform* parent = GetTransform()->Parent();
    // A button without a parent falls back to its own subtree, whatever the setting says.
    Engine::GameObject* group = settings.m_findChildren || !parent ? GetGameObject() : parent->GetGameObject();
    for (Engine::UiImage* image : group->GetComponentsInChildren<Engine::UiImage>(true)) {
        m_images.push_back(image);
        // The three image lists are filled together and share one index, so an entry must go into
        // all of them or none.
        m_imagesHasMask.push_back(image->GetComponent<Engine::Mask>() != nullptr);
        m_imagesOriginalColors.push_back(image->GetColor());
    }
    for (Engine::Text* text : group->GetComponentsInChildren<Engine::Text>(true)) {
        Engine::Color color = text->GetColor();
        // The template alpha of a text is taken as 1, so a text that is transparent at this moment
        // still fades in to full strength.
        color.a = 1.0f;
        m_texts.push_back(text);
        m_textsOriginalColors.push_back(color);
    }
    m_selfImage = GetComponent<Engine::UiImage>();
}

void UIMultipleImageButton::DoStateTransition(SelectionState state, bool instant) {
    // The base tint of one target graphic is replaced, not added to
    m_timer.Start(instant ? 0.0f : Colors().fadeDuration);
    // Only the goal is set here. A new state in the middle of a fade starts from the colours shown
    // at that moment, because Update reads them back from the graphics.
    m_endColor = ColorFor(state);
}

void UIMultipleImageButton::Update() {
    Engine::Button::Update();
    Gather();
    m_timer.UpdateUnscaled();
    if (m_timer.State() == TimerState::Disabled) return;
    float t = std::clamp(m_timer.Progress(), 0.0f, 1.0f);
    // Without a settings component both switches count as on, which matches the defaults of
    // UIMultipleImageButtonSettings; a change to those defaults has to be repeated here.
    bool ignoreSelf = !m_settings || m_settings->m_ignoreButtonSelfImage;
    bool fadeTexts = !m_settings || m_settings->m_fadeTexts;
    for (size_t i = 0; i < m_images.size(); ++i) {
        Engine::UiImage* image = m_images[i].Get();
        // The image handle is empty once its object is gone. An image that carries a Mask keeps
        // its colour.
        if (!image || m_imagesHasMask[i] || (ignoreSelf && image == m_selfImage.Get())) continue;
        // The step starts at the current colour, not at the one the fade began with, so the
        // approach speeds up. Going from 1 to 0, a progress of 0.25 gives 0.75 and then 0.5 gives
        // 0.375; a progress of 1 lands exactly on the goal.
        image->SetColor(MoveTowards(image->GetColor(), Times(m_imagesOriginalColors[i], m_endColor), t));
    }
    if (!fadeTexts) return;
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (Engine::Text* text = m_texts[i].Get())
            text->SetColor(MoveTowards(text->GetColor(), Times(m_textsOriginalColors[i], m_endColor), t));
}

void UIHyperLinkButton::Describe(Engine::FieldList<UIHyperLinkButton>& f) {
    f.Field("m_URL", &UIHyperLinkButton::m_URL);
}

void UIHyperLinkButton::Awake() {
    m_button = GetComponent<Engine::Button>();
    // The listener belongs to the button and may outlive this component, so it holds a handle and
    // checks it on each click.
    Engine::Handle<UIHyperLinkButton> self = this;
    if (Engine::Button* button = m_button.Get())
        button->OnClick().AddListener([self] {
            UIHyperLinkButton* link = self.Get();
            if (link && !link->m_URL.empty()) Engine::Application::OpenURL(link->m_URL);
        });
}

void ButtonSoundHandler::OnPointerDown(Engine::PointerEventData&) {
    if (auto* audio = Game::Managers::AudioManager::Instance()) audio->PlaySound(kPressSound);
}

void ButtonSoundHandler::OnPointerUp(Engine::PointerEventData&) {
    if (auto* audio = Game::Managers::AudioManager::Instance()) audio->PlaySound(kReleaseSound);
}

}  // namespace Helpers
