#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A click is a release over the button after a press that went down on it, while it is
// interactable. onClick's listeners run in the event system's pass, before any Update
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(FieldList<Button>& f);

    UiEvent<>& OnClick() { return m_onClick; }

    void OnPointerClick(PointerEventData& event) override;

private:
    UiEvent<> m_onClick;
};

// A switch: a click flips isOn and raises onValueChanged with the new value. `graphic` (the
// check mark) is shown while on
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(FieldList<Toggle>& f);

    bool IsOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& OnValueChanged() { return m_onValueChanged; }
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void Start() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = true;
    Handle<Graphic> m_graphic;
    UiEvent<bool> m_onValueChanged;
};

}  // namespace Engine
