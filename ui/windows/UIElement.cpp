/*
 * Gives windows their shared setup, input switching and closing. Construct prepares the state, and
 * StartClose hands the final action straight to CarryOut; an override can delay that call, for
 * instance to finish an animation first.
 */
#include "ui/windows/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Helpers {

void UIElement::Construct(const std::string& name, UILifeTime lifeTime, int layer, bool isUnique) {
    Interactable = true;
    Removed = false;
    HasDisabledOthers = false;
    GetGameObject()->SetName(name);
    LifeTime = lifeTime;
    Layer = layer;
    m_isUnique = isUnique;
}

void UIElement::SetInteractable(bool interactable) {
    for (Engine::Button* button : GetGameObject()->GetComponentsInChildren<Engine::Button>(true))
        button->SetInteractable(interactable);
    Interactable = interactable;
}

void UIElement::StartClose(FinalAction finalAction) { CarryOut(finalAction); }

// None and Loop match neither branch, so the object stays as it is.
void UIElement::CarryOut(FinalAction finalAction) {
    if (finalAction == FinalAction::DestroySelf) Engine::Object::Destroy(GetGameObject());
    else if (finalAction == FinalAction::DisableSelf) GetGameObject()->SetActive(false);
}

}  // namespace Helpers
