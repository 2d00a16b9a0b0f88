/*
 * Puts a rewarded-video button on a shop tile whose skin is unlocked by watching videos, and takes
 * it away once the skin is unlocked. Start decides once whether the tile needs it; Update then
 * checks every frame for the unlock and for the levels the skin requires. A watched video is
 * reported to the skin system, which keeps the count and decides when the skin is unlocked.
 */
#include "ui/components/RVGenericSkinElement.h"

#include "core/config/SkinData.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinSystem.h"
#include "ui/components/GameRewardedAdButton.h"

namespace Game::UI::Shop {
namespace {

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Null when there is no skin system or it has no data for the index. Callers treat that as not
// available: Start adds no rewarded button, and Update keeps an existing one unpressable.
const Data::Serializables::SkinData* SkinOf(int32_t skinIndex) {
    Skins::SkinSystem* skins = Skins::SkinSystem::Instance();
    if (!skins || !skins->HasSkinData(skinIndex)) return nullptr;
    return &skins->GetSkinData(skinIndex);
}

// Without save data the count is 0, so a skin that requires no levels can still be pressed.
int32_t CompletedLevels() {
    Managers::SaveDataManager* saveData = Managers::Services::Current().saveDataManager();
    return saveData ? saveData->Data().m_levelCount : 0;
}

}  // namespace

void RVGenericSkinElement::Describe(Engine::FieldList<RVGenericSkinElement>& f) {
    f.Field("m_rvPlacementName", &RVGenericSkinElement::m_rvPlacementName);
    f.Field("m_enableWhileLoading", &RVGenericSkinElement::m_enableWhileLoading);
    f.Field("m_disableWhileLoading", &RVGenericSkinElement::m_disableWhileLoading);
}

int32_t RVGenericSkinElement::SkinIndex() const { return m_element ? m_element->GetSkinIndex() : -1; }

bool RVGenericSkinElement::IsSkinUnlocked() const {
    Skins::SkinSystem* skins = Skins::SkinSystem::Instance();
    return skins && skins->HasUnlockedSkin(SkinIndex());
}

void RVGenericSkinElement::Start() {
    m_element = GetGameObject()->GetComponent<ISkinElementRole>();
    m_button = GetGameObject()->GetComponent<Engine::Button>();
    const Data::Serializables::SkinData* skin = SkinOf(SkinIndex());
    // The tile must be filled before Start runs. With the index still below 0 no skin is found,
    // and the decision is not made again later.
    if (!skin || !skin->HasFlag(Data::Enums::SkinFlags::WatchRV) || IsSkinUnlocked()) {
        SetActive(m_enableWhileLoading, false);
        SetActive(m_disableWhileLoading, false);
        return;
    }
    auto* rvButton = GetGameObject()->AddComponent<Helpers::GameRewardedAdButton>();
    // Placement and loading objects are handed over before Create, so they are in place when the
    // button is set up.
    rvButton->placement = m_rvPlacementName;
    rvButton->m_enableWhileLoading = m_enableWhileLoading;
    rvButton->m_disableWhileLoading = m_disableWhileLoading;
    rvButton->Create(nullptr, [this](bool watched) { OnRewardClosed(watched); });
    m_rvButton = rvButton;
}

void RVGenericSkinElement::Update() {
    Helpers::GameRewardedAdButton* rvButton = m_rvButton.Get();
    if (!rvButton) {
        // Repeated every frame while there is no rewarded button, so switching the plain button
        // off from elsewhere does not last.
        if (Engine::Button* button = m_button.Get()) button->SetInteractable(true);
        return;
    }
    // Polling also catches a skin unlocked by some other way than this tile's video.
    if (IsSkinUnlocked()) {
        RemoveRewardedButton();
        return;
    }
    const Data::Serializables::SkinData* skin = SkinOf(SkinIndex());
    // With 10 levels required, the button is off at 9 completed and on from 10, without the tile
    // being rebuilt.
    rvButton->SetInteractable(skin && CompletedLevels() >= skin->m_requiredCompletedLevelCount);
}

// A video closed early counts for nothing. The view is added before the unlock check, so the view
// that completes the count removes the button at once, while a skin that needs more views keeps
// it.
void RVGenericSkinElement::OnRewardClosed(bool watched) {
    if (!watched) return;
    Skins::SkinSystem* skins = Skins::SkinSystem::Instance();
    if (!skins) return;
    skins->AddRvWatchCount(SkinIndex(), kUnlockSource);
    if (IsSkinUnlocked()) RemoveRewardedButton();
}

// The handle is cleared first, so RewardedButton() gives null from here on, a second call has no
// effect, and the next Update makes the plain button pressable.
void RVGenericSkinElement::RemoveRewardedButton() {
    Helpers::GameRewardedAdButton* rvButton = m_rvButton.Get();
    m_rvButton.Reset();
    if (!rvButton) return;
    // Stops listening at once; the component itself goes at the end of the frame
    rvButton->Destroy();
    Engine::Object::Destroy(rvButton);
}

}  // namespace Game::UI::Shop
