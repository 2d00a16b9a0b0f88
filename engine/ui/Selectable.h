#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

// The colours of a selectable's states, and the time it fades between them (real seconds)
struct ColorBlock {
    Color normalColor = Color::White;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static void Describe(FieldList<ColorBlock>& f);
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

// Base of the controls the pointer works (buttons, toggles): an interactable flag (and the
// canvas groups above it), a state (normal, highlighted while the pointer is over it, pressed
// while it holds a press, selected after it was pressed, disabled) and the transition each
// state change runs: a colour tint of its target graphic, faded over fadeDuration in real time.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    static void Describe(FieldList<Selectable>& f);

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it allow interaction, and it is active
    bool IsInteractable() const;

    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition);
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);

    SelectionState CurrentSelectionState() const { return m_state; }
    bool IsPressed() const { return m_pressed; }
    bool IsPointerInside() const { return m_pointerInside; }

    // Enabled selectables
    static const std::vector<Selectable*>& AllSelectables();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

    // Engine side: the event system tells the selected one it lost the selection
    void Deselect();

protected:
    Selectable() = default;

    // Runs on every state change; the base version tints the target graphic
    virtual void DoStateTransition(SelectionState state, bool instant);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Re-evaluates the state and runs the transition if it changed
    void EvaluateAndTransition(bool instant);
    Color ColorFor(SelectionState state) const;

private:
    SelectionState ComputeState() const;

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    Handle<Graphic> m_targetGraphic;
    ColorBlock m_colors;

    SelectionState m_state = SelectionState::Normal;
    bool m_hasState = false;
    bool m_pressed = false;
    bool m_pointerInside = false;
    bool m_selected = false;
    bool m_groupsAllowed = true;
    // The running tint fade
    Color m_fadeFrom = Color::White;
    Color m_fadeTo = Color::White;
    float m_fadeTime = 0.0f;
    float m_fadeDuration = 0.0f;
    bool m_fading = false;

    friend class EventSystem;
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::Selectable::Transition, {"None", Engine::Selectable::Transition::None},
              {"ColorTint", Engine::Selectable::Transition::ColorTint});
