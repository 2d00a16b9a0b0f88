/*
 * Fills one weapon tile from the game configuration and switches its highlight object. The option
 * is stored before the configuration is looked up, so Option returns it even when no name or
 * picture could be set.
 */
#include "ui/components/UIWeaponOption.h"

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/windows/GameAccess.h"

namespace UI::Components {

void UIWeaponOption::Describe(Engine::FieldList<UIWeaponOption>& f) {
    f.Field("m_textName", &UIWeaponOption::m_textName);
    f.Field("m_icon", &UIWeaponOption::m_icon).Required();
    f.Field("m_highlight", &UIWeaponOption::m_highlight).Required();
}

void UIWeaponOption::Create(const Game::Levels::WeaponOption& option) {
    m_option = option;
    const Data::Configs::GameConfig* config = UI::Windows::Config();
    // The type serves as an index into the weapon data. One past the end leaves the name and icon
    // as they were, and a negative value turns into a huge size_t and is caught by the same test.
    if (!config || size_t(option.type) >= config->m_weaponDataArray.size()) return;
    const Data::Serializables::WeaponData& weapon = config->GetWeaponData(option.type);
    if (Engine::Text* name = m_textName.Get()) name->SetText(weapon.name);
    if (Engine::UiImage* icon = m_icon.Get(); icon && weapon.icon.IsSet()) icon->SetSprite(weapon.icon.address);
}

bool UIWeaponOption::Highlighted() const {
    Engine::GameObject* highlight = m_highlight.Get();
    return highlight && highlight->ActiveSelf();
}

void UIWeaponOption::SetHighlighted(bool highlighted) { UI::Windows::Show(m_highlight.Get(), highlighted); }

}  // namespace UI::Components
