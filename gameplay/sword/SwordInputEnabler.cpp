#include "gameplay/sword/SwordInputEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Assert.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"

namespace Game::Players {

void SwordInputEnabler::Describe(Engine::FieldList<SwordInputEnabler>&) {}

void SwordInputEnabler::Awake() {
    m_sword = GetComponent<Sword>();
    m_swordCollisionHandler = GetGameObject()->GetComponentInChildren<SwordCollisionHandler>(true);
}

void SwordInputEnabler::EnableInput(float delay) {
    SW_ASSERT(delay >= 0.0f, "SwordInputEnabler::EnableInput: the delay must not be negative");
    m_timerEnableInput.Start(delay < 0.0f ? 0.0f : delay);
}

void SwordInputEnabler::Update() {
    m_timerEnableInput.UpdateUnscaled();
    if (!m_timerEnableInput.Elapsed()) return;
    m_timerEnableInput.Stop();
    if (m_sword) m_sword->SetInputEnabled(true);
    if (m_swordCollisionHandler) m_swordCollisionHandler->SetEnabled(true);
}

}  // namespace Game::Players
