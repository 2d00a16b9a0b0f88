/*
 * Switches the lobby between its start hints and the throwing knife hint, by what the save data
 * says about the knife tutorial. While enabled, the handler holds one slot in the finger's OnHide
 * list, and a call through that slot makes the choice between the start hints again. Enabling only
 * subscribes; what is visible changes in the two update methods.
 */
#include "ui/components/LobbyTutorialsHandler.h"

#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "flow/managers/Services.h"
#include "ui/components/AnimationTutorialOnTimer.h"

namespace UI::Components {

void LobbyTutorialsHandler::Describe(Engine::FieldList<LobbyTutorialsHandler>& f) {
    f.Field("startGameFinger", &LobbyTutorialsHandler::startGameFinger).Required();
    f.Field("startGameLabelAndArrow", &LobbyTutorialsHandler::startGameLabelAndArrow).Required();
    f.Field("throwingKnife", &LobbyTutorialsHandler::throwingKnife).Required();
}

// Without a save manager the answer is false, so the start hints are the fallback.
bool LobbyTutorialsHandler::IsThrowingKnifeEquipped() {
    Game::Managers::SaveDataManager* save = Game::Managers::Services::Current().saveDataManager();
    return save && save->IsThrowingKnifeTutorialActive();
}

void LobbyTutorialsHandler::OnEnable() {
    AnimationTutorialOnTimer* finger = startGameFinger.Get();
    if (!finger || m_onHideSlot >= 0) return;
    // The subscriber lives in the finger's list, so it holds a handle and looks the handler up at
    // the time of the call instead of keeping a bare pointer.
    Engine::Handle<LobbyTutorialsHandler> self = this;
    auto subscriber = [self] {
        if (LobbyTutorialsHandler* handler = self.Get()) handler->UpdateStartAndDrawCycleActivity();
    };
    // A slot left empty by an earlier disable is taken again, so reopening the lobby level
    // after level does not grow the list
    auto& subscribers = finger->OnHide;
    // The search begins at 1, so slot 0 is passed over even when empty. In a list of three with
    // slot 2 empty, slot 2 is taken; with one entry, a new slot 1 is appended.
    for (size_t i = 1; i < subscribers.size() && m_onHideSlot < 0; ++i)
        if (!subscribers[i]) m_onHideSlot = int(i);
    if (m_onHideSlot < 0) {
        m_onHideSlot = int(subscribers.size());
        subscribers.emplace_back();
    }
    subscribers[size_t(m_onHideSlot)] = subscriber;
}

// Empties the slot instead of erasing it: erasing would shift the later entries, and the indices
// remembered for them would point at the wrong subscriber. The size check covers a list that has
// shrunk since.
void LobbyTutorialsHandler::OnDisable() {
    AnimationTutorialOnTimer* finger = startGameFinger.Get();
    if (finger && m_onHideSlot >= 0 && m_onHideSlot < int(finger->OnHide.size()))
        finger->OnHide[size_t(m_onHideSlot)] = nullptr;
    m_onHideSlot = -1;
}

void LobbyTutorialsHandler::UpdateStartAndDrawCycleActivity() {
    AnimationTutorialOnTimer* finger = startGameFinger.Get();
    Engine::GameObject* labelAndArrow = startGameLabelAndArrow.Get();
    if (IsThrowingKnifeEquipped()) {
        if (finger) finger->ForceHideTutorial();
        if (labelAndArrow) labelAndArrow->SetActive(false);
        return;
    }
    if (labelAndArrow) labelAndArrow->SetActive(true);
    if (finger) finger->ShowTutorialWithoutTimer();
}

void LobbyTutorialsHandler::UpdateThrowingKnifeTutorialActivity() {
    if (Engine::GameObject* hint = throwingKnife.Get()) hint->SetActive(IsThrowingKnifeEquipped());
    UpdateStartAndDrawCycleActivity();
}

}  // namespace UI::Components
