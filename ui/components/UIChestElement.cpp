/*
 * Runs a chest tile that can be filled repeatedly: Create gives it an index, a reward and a click
 * handler, and closes it. A click does not open the chest; it only passes the chest to the
 * handler, and opening happens through SetOpened.
 */
#include "ui/components/UIChestElement.h"

#include "common/extensions/EngineExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/components/RewardDisplay.h"
#include "ui/windows/GameAccess.h"

namespace UI::Components {

void UIChestElement::Describe(Engine::FieldList<UIChestElement>& f) {
    f.Field("m_button", &UIChestElement::m_button).Required();
    f.Field("m_animator", &UIChestElement::m_animator);
    f.Field("m_lockObjs", &UIChestElement::m_lockObjs);
    f.Field("m_unlockedObjs", &UIChestElement::m_unlockedObjs);
}

void UIChestElement::Create(int index, const Assets::Scripts::Game::Reward& reward, Handler handler) {
    // Done on the first Create alone; otherwise each refill would add another listener and one
    // click would call the handler several times.
    if (m_init) {
        m_init = false;
        m_rewardDisplay = GetGameObject()->GetComponentInChildren<Assets::Scripts::Game::RewardDisplay>(true);
        Engine::Handle<UIChestElement> self = this;
        if (Engine::Button* button = m_button.Get())
            Helpers::EngineExtensions::AddListener(*button, [self] {
                if (UIChestElement* chest = self.Get()) chest->OnClicked();
            });
    }
    m_Index = index;
    m_Reward = reward;
    m_callback = std::move(handler);
    if (auto* display = m_rewardDisplay.Get()) display->Create(reward);
    SetOpened(false);
}

void UIChestElement::OnClicked() {
    if (m_callback) m_callback(*this);
}

// The first lock object that still exists decides, so a change made to it from outside counts as
// well. The stored flag answers only when there is no such object.
bool UIChestElement::Opened() const {
    for (const auto& look : m_lockObjs)
        if (Engine::GameObject* object = look.Get()) return !object->ActiveSelf();
    return m_opened;
}

void UIChestElement::SetOpened(bool opened) {
    m_opened = opened;
    for (const auto& look : m_lockObjs) UI::Windows::Show(look.Get(), !opened);
    for (const auto& look : m_unlockedObjs) UI::Windows::Show(look.Get(), opened);
    // Closing stays silent, so Create can reset a chest without the animation or the sound.
    // Opening plays both on every call, even if the chest was already open.
    if (!opened) return;
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(kOpenTrigger);
    UI::Windows::PlaySound(kOpenSound);
}

}  // namespace UI::Components
