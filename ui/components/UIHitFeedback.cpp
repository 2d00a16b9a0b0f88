/*
 * Polls the animator each frame and closes the element when it is done, or destroys its object
 * when no window manager exists.
 */
#include "ui/components/UIHitFeedback.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "ui/managers/UIManager.h"

namespace UI::Components {

void UIHitFeedback::Close() {
    // Update can ask again while the element still exists; only the first request counts.
    if (m_closed) return;
    m_closed = true;
    if (auto* ui = UI::Managers::UIManager::Instance()) ui->CloseUIElement(this);
    else Engine::Object::Destroy(GetGameObject());
}

void UIHitFeedback::Update() {
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    // Without an animator there is nothing to wait for
    if (!animator || animator->GetCurrentAnimatorStateInfo(0).IsName(kDoneState)) Close();
}

}  // namespace UI::Components
