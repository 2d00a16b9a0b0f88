/*
 * Plays a short rise and fall of a text label, fading it in and out on the way. Awake settles the
 * configuration that Show reads without a check, so it has to run first. _isVisible is set when
 * Show starts the sequence and cleared by Hide, which the sequence calls when it completes; until
 * then further calls to Show do nothing.
 */
#include "ui/components/NoInternetLabel.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace UI::Components {

void NoInternetLabel::Describe(Engine::FieldList<NoInternetLabel>& f) {
    f.Field("Label", &NoInternetLabel::Label);
    f.Field("Config", &NoInternetLabel::Config);
}

void NoInternetLabel::Awake() {
    // The hint floats over the button it belongs to and must never catch the next press
    if (Engine::Text* label = Label.Get()) label->SetRaycastTarget(false);
    if (Config.IsSet()) m_config = Engine::Assets::LoadConfig(Config);
    // A default configuration stands in when none is set or loading gives nothing, so m_config is
    // not null once Awake is done and Show can dereference it.
    if (!m_config) {
        Engine::Log::Warning("UI",
                             "NoInternetLabel '" + GetGameObject()->Name() + "' has no configuration; it only fades");
        m_config = std::make_shared<const Data::Configs::NoInternetLabelConfig>();
    }
}

// The completion callback holds a bare pointer to this component, so the sequence must not outlive
// it.
void NoInternetLabel::OnDestroy() {
    if (_tween) _tween.Kill();
}

void NoInternetLabel::SetLocalY(float y) {
    Engine::Text* label = Label.Get();
    if (!label) return;
    // A label placed by its rectangle moves by its anchored position, which its local position follows
    if (auto* rect = label->GetGameObject()->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        return;
    }
    Engine::Transform* transform = label->GetTransform();
    glm::vec3 position = transform->LocalPosition();
    transform->SetLocalPosition({position.x, y, position.z});
}

void NoInternetLabel::Show() {
    if (_isVisible) return;
    Engine::Text* label = Label.Get();
    if (!label) return;
    // Hide clears the flag without ending the sequence, so an earlier one may still be running
    // here. Left alive, it would move and fade the label against the new one, and its completion
    // would hide the label too early.
    if (_tween) _tween.Kill();
    const Data::Configs::NoInternetLabelConfig& config = *m_config;
    SetLocalY(config.SpawnPositionInY);
    Engine::Color color = label->GetColor();
    color.a = 0.0f;
    label->SetColor(color);

    // The same choice as in SetLocalY: the start height and the tweens must act on the same
    // property, or the label would jump when the movement begins.
    auto* rect = label->GetGameObject()->GetComponent<Engine::RectTransform>();
    auto moveY = [&](float to, float duration) {
        return rect ? Engine::DOAnchorPosY(rect, to, duration)
                    : Engine::DOLocalMoveY(label->GetTransform(), to, duration);
    };
    Engine::Sequence sequence = Engine::Sequence::Create();
    // Append starts a step after the previous one and Join runs beside the step just appended.
    // With durations of 0.5 and 1 second, the label rises and fades in until 0.5, then sinks and
    // fades out until 1.5.
    sequence.Append(moveY(config.MaxPositionInY, config.DurationFromSpawnToMaxYPosition))
        .Join(Engine::DOFade(label, 1.0f, config.DurationFromSpawnToMaxYPosition))
        .Append(moveY(config.MinPositionInY, config.DurationFromMaxToMinYPosition))
        .Join(Engine::DOFade(label, 0.0f, config.DurationFromMaxToMinYPosition));
    // SetUpdate(true) makes the sequence run in real time, so slowed or stopped game time does not
    // hold the hint on screen.
    sequence.SetUpdate(true).SetLink(GetGameObject()).OnComplete([this] { Hide(); });
    _tween = sequence;
    _isVisible = true;
}

void NoInternetLabel::Hide() {
    if (Engine::Text* label = Label.Get()) {
        Engine::Color color = label->GetColor();
        color.a = 0.0f;
        label->SetColor(color);
    }
    _isVisible = false;
}

}  // namespace UI::Components
