#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "flow/levels/WeaponOption.h"

namespace Engine {
class GameObject;
class Text;
class UiImage;
}  // namespace Engine

namespace UI::Components {

// One tile of the weapon selection: the weapon's picture and name, and a highlight
class UIWeaponOption : public Engine::Behaviour {
public:
    // Optional
    Engine::Handle<Engine::Text> m_textName;
    Engine::Handle<Engine::UiImage> m_icon;
    Engine::Handle<Engine::GameObject> m_highlight;

    void Create(const Game::Levels::WeaponOption& option);
    const Game::Levels::WeaponOption& Option() const { return m_option; }
    bool Highlighted() const;
    void SetHighlighted(bool highlighted);

    static void Describe(Engine::FieldList<UIWeaponOption>& f);

private:
    Game::Levels::WeaponOption m_option;
};

}  // namespace UI::Components
