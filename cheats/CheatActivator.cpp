#include "cheats/CheatActivator.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"

namespace Game::Debug {

void CheatActivator::Awake() {
    if (!Engine::Application::IsDevelopmentBuild()) GetGameObject()->SetActive(false);
}

void CheatActivator::Update() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // A press and its release within one frame show as both, at the release's place
    const glm::vec2 at = Engine::Input::PointerPosition();
    if (Engine::Input::PointerDown()) m_pressInside = rect->ContainsScreenPoint(at);
    if (Engine::Input::PointerUp()) {
        const bool tap = m_pressInside && rect->ContainsScreenPoint(at);
        m_pressInside = false;
        if (tap) m_onClick.Invoke();
    }
}

}  // namespace Game::Debug
