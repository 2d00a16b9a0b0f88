#include "common/extensions/EngineExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Helpers::EngineExtensions {

void SetActive(Engine::Component& component, bool isActive) { component.GetGameObject()->SetActive(isActive); }

int AddListener(Engine::Button& button, std::function<void()> callback) {
    return button.OnClick().AddListener(std::move(callback));
}

void RemoveListener(Engine::Button& button, int listenerId) { button.OnClick().RemoveListener(listenerId); }

void RemoveAllListeners(Engine::Button& button) { button.OnClick().RemoveAllListeners(); }

}  // namespace Helpers::EngineExtensions
