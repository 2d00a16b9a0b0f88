#include "cheats/CheatActivator.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

namespace Game::Debug {

void CheatActivator::Awake() {
    if (!Engine::Application::IsDevelopmentBuild()) GetGameObject()->SetActive(false);
}

void CheatActivator::OnPointerClick(Engine::PointerEventData&) { m_onClick.Invoke(); }

}  // namespace Game::Debug
