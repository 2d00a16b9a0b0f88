/*
 * Works out the number of keys anew each frame and switches on that many icons, starting with the
 * first.
 */
#include "ui/components/UIKeyDisplay.h"

#include "engine/core/GameObject.h"
#include "flow/levels/ILevelManager.h"
#include "flow/managers/GameManager.h"
#include "ui/components/CurrencyDisplayManager.h"

namespace UI::Components {

void UIKeyDisplay::Describe(Engine::FieldList<UIKeyDisplay>& f) { f.Field("m_keyObjs", &UIKeyDisplay::m_keyObjs); }

int UIKeyDisplay::KeysShown() {
    Game::Managers::GameManager* gameManager = Game::Managers::GameManager::Instance();
    if (!gameManager) return 0;
    int64_t keys = 0;
    if (auto* display = dynamic_cast<Helpers::CurrencyDisplayManager*>(gameManager->KeyDisplayManager()))
        keys = display->TargetValue();
    Game::Levels::ILevelManager* level = Game::Managers::GameManager::CurrentLevel();
    // Keys picked up in the level count only in the UserInput state; in other states the manager's
    // value stands alone.
    if (level && level->State() == Game::Levels::LevelState::UserInput) keys += level->CollectedKeys();
    return int(keys);
}

void UIKeyDisplay::Update() {
    int keys = KeysShown();
    // With 2 keys, icons 0 and 1 show; with more keys than icons, all of them do.
    for (size_t i = 0; i < m_keyObjs.size(); ++i)
        if (Engine::GameObject* icon = m_keyObjs[i].Get()) icon->SetActive(int(i) < keys);
}

}  // namespace UI::Components
