#pragma once

#include "engine/assets/Fields.h"
#include "ui/windows/UIElement.h"

namespace UI::Components {

// The root of a combo's feedback element. Its template animates it with an animator whose
// last state is "Done"; once there, the element closes itself through the window manager
class UIHitFeedback : public Helpers::UIElement {
public:
    static constexpr const char* kDoneState = "Done";

    // Asks the window manager to close it
    void Close();

    static void Describe(Engine::FieldList<UIHitFeedback>& f) { f.Inherit<Helpers::UIElement>(); }

protected:
    void Update() override;

private:
    bool m_closed = false;
};

}  // namespace UI::Components
