/*
 * Turns pointer events, selection and permission into one visual state and shows it as a tint on a
 * target graphic. Handlers only update flags, then EvaluateAndTransition picks the state and, if
 * it changed, starts a fade or sets the tint at once. Update advances the fade and watches for
 * canvas groups that change what is allowed. Enabled selectables are also listed in a shared
 * registry.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

// Plain pointers without ownership: OnEnable adds one and OnDisable must remove it, or the list
// would keep a dangling entry.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}

}  // namespace

void ColorBlock::Describe(FieldList<ColorBlock>& f) {
    f.Field("normalColor", &ColorBlock::normalColor);
    f.Field("highlightedColor", &ColorBlock::highlightedColor);
    f.Field("pressedColor", &ColorBlock::pressedColor);
    f.Field("selectedColor", &ColorBlock::selectedColor);
    f.Field("disabledColor", &ColorBlock::disabledColor);
    f.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    f.Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Describe(FieldList<Selectable>& f) {
    f.Field("interactable", &Selectable::m_interactable);
    f.Field("transition", &Selectable::m_transition);
    f.Field("targetGraphic", &Selectable::m_targetGraphic);
    f.Field("colors", &Selectable::m_colors);
}

const std::vector<Selectable*>& Selectable::AllSelectables() { return Registry(); }

void Selectable::Awake() {
    // A graphic set beforehand wins; otherwise one on the same object is used.
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    // Forgetting the state forces a transition even if the computed state equals the last one, so
    // the tint is written afresh.
    m_hasState = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    m_pressed = false;
    m_pointerInside = false;
    m_fading = false;
    // Back to normal, so it does not come back looking pressed
    if (m_transition == Transition::ColorTint)
        if (Graphic* g = m_targetGraphic.Get()) g->SetTint(ColorFor(SelectionState::Normal));
    m_hasState = false;
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == m_interactable) return;
    m_interactable = interactable;
    if (!interactable) {
        // A press in progress is dropped here, so enabling it again before the release does not
        // show it as pressed.
        m_pressed = false;
        if (EventSystem::CurrentSelected() == GetGameObject()) EventSystem::SetSelected(nullptr);
    }
    if (IsActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::InteractableAt(*GetGameObject()); }

void Selectable::SetTransition(Transition transition) { m_transition = transition; }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    if (IsActiveAndEnabled()) {
        // The state may be unchanged while the new graphic has not received its tint yet, so the
        // early return must not apply.
        m_hasState = false;
        EvaluateAndTransition(true);
    }
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    if (IsActiveAndEnabled()) {
        m_hasState = false;
        EvaluateAndTransition(true);
    }
}

// The first match wins, so the order is the priority. Dragging a held press off the object shows
// Selected, and dragging back shows Pressed again. A pointer that is held down elsewhere and
// slides over it does not highlight it.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pressed && m_pointerInside) return SelectionState::Pressed;
    if (m_pointerInside && !Input::PointerHeld()) return SelectionState::Highlighted;
    if (m_selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::ColorFor(SelectionState state) const {
    Color c = m_colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = m_colors.normalColor; break;
        case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
        case SelectionState::Pressed: c = m_colors.pressedColor; break;
        case SelectionState::Selected: c = m_colors.selectedColor; break;
        case SelectionState::Disabled: c = m_colors.disabledColor; break;
    }
    return c * m_colors.colorMultiplier;
}

void Selectable::EvaluateAndTransition(bool instant) {
    SelectionState state = ComputeState();
    // Stored before the early return. If the state stays the same, for example Disabled by its own
    // flag, Update would otherwise see a difference and evaluate again every frame.
    m_groupsAllowed = CanvasGroup::InteractableAt(*GetGameObject());
    if (m_hasState && state == m_state) return;
    m_state = state;
    m_hasState = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (m_transition != Transition::ColorTint) return;
    Graphic* g = m_targetGraphic.Get();
    if (!g) return;
    Color target = ColorFor(state);
    if (instant || m_colors.fadeDuration <= 0.0f) {
        m_fading = false;
        g->SetTint(target);
        return;
    }
    // Starts from the tint now shown, so a fade interrupted halfway continues without a jump.
    m_fadeFrom = g->Tint();
    m_fadeTo = target;
    m_fadeTime = 0.0f;
    // Above zero here because of the return above, which keeps the division in Update valid.
    m_fadeDuration = m_colors.fadeDuration;
    m_fading = true;
}

void Selectable::Update() {
    // Canvas groups above may have changed what is allowed
    if (CanvasGroup::InteractableAt(*GetGameObject()) != m_groupsAllowed) EvaluateAndTransition(false);
    if (!m_fading) return;
    // Unscaled time keeps fades running while the game's time scale is zero.
    m_fadeTime += Time::UnscaledDeltaTime();
    // A fade of 0.1 s is at 0.25 after 0.025 s. A long frame clamps to 1, so it ends exactly on
    // the target colour.
    float t = std::clamp(m_fadeTime / m_fadeDuration, 0.0f, 1.0f);
    if (Graphic* g = m_targetGraphic.Get()) g->SetTint(Color::Lerp(m_fadeFrom, m_fadeTo, t));
    if (t >= 1.0f) m_fading = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // Pressed also needs m_pointerInside, which only the enter event sets; both flags are settled
    // before the single evaluation below.
    m_pressed = true;
    EventSystem::SetSelected(GetGameObject());
    m_selected = true;
    EvaluateAndTransition(false);
}

// Unlike the press, a release is handled even when not interactable, so the pressed flag cannot
// outlive it.
void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    // m_pressed stays set, so coming back before the release looks pressed again.
    m_pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::Deselect() {
    // Cleared even while disabled; the tint is evaluated only when active, and OnEnable does it
    // otherwise.
    m_selected = false;
    if (IsActiveAndEnabled()) EvaluateAndTransition(false);
}

}  // namespace Engine
