#pragma once

#include <string>
#include <vector>

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class Graphic;
class Text;
class UiImage;
}  // namespace Engine

namespace Helpers {

// How a UIMultipleImageButton gathers its group; sits on the button's object
class UIMultipleImageButtonSettings : public Engine::Behaviour {
public:
    // The button's own image keeps its colour
    bool m_ignoreButtonSelfImage = true;
    // The group is the button's subtree; off, its parent's
    bool m_findChildren = true;
    bool m_fadeTexts = true;

    static void Describe(Engine::FieldList<UIMultipleImageButtonSettings>& f);
};

// A button whose state tints every image and text of its group, not one target graphic: each
// goes from its colour towards its template colour times the state's colour over the fade
class UIMultipleImageButton : public Engine::Button {
public:
    static void Describe(Engine::FieldList<UIMultipleImageButton>& f);

    Engine::Color EndColor() const { return m_endColor; }

protected:
    void Start() override;
    void Update() override;
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void Gather();

    Timer m_timer;
    Engine::Color m_endColor = Engine::Color::White;
    std::vector<Engine::Handle<Engine::UiImage>> m_images;
    std::vector<bool> m_imagesHasMask;
    std::vector<Engine::Color> m_imagesOriginalColors;
    std::vector<Engine::Handle<Engine::Text>> m_texts;
    std::vector<Engine::Color> m_textsOriginalColors;
    Engine::Handle<Engine::UiImage> m_selfImage;
    Engine::Handle<UIMultipleImageButtonSettings> m_settings;
    bool m_gathered = false;
};

// Opens its link with the platform's URL opener when its button is clicked; an empty link
// does nothing
class UIHyperLinkButton : public Engine::Behaviour {
public:
    std::string m_URL;

    static void Describe(Engine::FieldList<UIHyperLinkButton>& f);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Button> m_button;
};

// Plays "button_click" when a press goes down on its object and "button_click_release" when
// it comes up
class ButtonSoundHandler : public Engine::Behaviour,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
public:
    static constexpr const char* kPressSound = "button_click";
    static constexpr const char* kReleaseSound = "button_click_release";

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;

    static void Describe(Engine::FieldList<ButtonSoundHandler>&) {}
};

}  // namespace Helpers
